' A card number in a field other than the card's own (a browser that gave
' a reloaded form its text back by place, a shopper who typed it into the
' wrong box) is masked as the card field is before anything reads the
' post, so no mail, log or record gets it in clear. The cart's own rows are
' the shop's text, not the shopper's, and the order keys are the cart's
' random hex: both stay as posted, as does the card field of a shop whose
' form has one. Request.Form cannot be written to, so the masked texts are
' kept here and every field of the shopper's is read through order_posted.
Dim order_masked, order_masked_fields, order_masked_note, order_field, order_field_kind, order_field_text
Set order_masked = Server.CreateObject("Scripting.Dictionary")
order_masked_fields = ""
order_masked_note = ""

'' What reads as a card number is what a card's number looks like as people
' write and paste it: digit groups (full-width digits read as digits)
' parted by any run of spaces of any kind, dashes, dots, slashes,
' underscores, commas, plus signs or brackets, 14 to 19 digits of an
' issuer's prefix at a length that issuer gives cards, passing the check
' every card number passes (Luhn's); the PHP shop and the page scripts read
' them by the same rule. Everything else is the shopper's honest text and
' stays whole: a run led by "+" or "00", or one in a phone or fax field of
' at most fifteen digits (no phone number has more), is a phone number; a
' run joined to a letter is part of a code (an IBAN, a parcel number); a
' group of four or more digits just before a card's first group makes it
' the inside of a longer number (an IBAN's, a SIM card's, a parcel's).
' The text is searched by the server's own patterns, and this script's
' steps are taken only where one finds a number that may be a card's; no
' post has more of its numbers read one by one than the shop's pages could
' make honestly (order_card_reads): past that, the rest of the field is
' left out, so a post made to cost the server time costs it little.
Dim order_card_reads, order_card_digits14, order_card_unread, order_card_issuers, order_card_known, order_card_pairs(99), order_card_space, order_card_run, order_card_start, order_card_gaps, order_card_other
' The issuers' prefixes and the lengths they issue (see cardIssuerTable()
' in the program).
order_card_issuers = "@@issuers:vb@@"
' How many reads the post may still have before the rest of its text is
' left out unread: ten for a run of digits, one for a group read.
order_card_reads = 10000
order_card_unread = "[the rest is left out: more numbers than an order holds]"
Set order_card_digits14 = New RegExp
order_card_digits14.Pattern = "[0-9\uFF10-\uFF19](?:[^0-9\uFF10-\uFF19]*[0-9\uFF10-\uFF19]){13}"
Set order_card_known = Server.CreateObject("Scripting.Dictionary")
For order_field = 0 To 99
  order_card_pairs(order_field) = (order_field \ 10) * 2
  If order_card_pairs(order_field) > 9 Then order_card_pairs(order_field) = order_card_pairs(order_field) - 9
  order_card_pairs(order_field) = order_card_pairs(order_field) + order_field Mod 10
Next
' Every separator but the plus sign (and the space itself), each as one
' space.
Set order_card_space = New RegExp
order_card_space.Pattern = "[\t\n\v\f\r,\-./_()\[\]{}\u0085\u00A0\u00B7\u1680\u2000-\u200B\u2010-\u2015\u2022\u2024\u2027-\u2029\u202F\u2044\u205F\u2060\u2212\u2215\u3000\u3001\u30FB\uFE58\uFE63\uFEFF\uFF08\uFF09\uFF0C-\uFF0F\uFF3B\uFF3D\uFF3F\uFF5B\uFF5D\uFF65]"
order_card_space.Global = True
' A run of digit groups that holds at least fourteen digits.
Set order_card_run = New RegExp
order_card_run.Pattern = "[0-9](?:[ +]*[0-9]){13}(?:[0-9 +]*[0-9])?"
order_card_run.Global = True
' Whether a run has a group that may begin a card: four digits or more,
' opening the run or after a group of at most three.
Set order_card_start = New RegExp
order_card_start.Pattern = "(^|^[0-9]{1,3}[ +]+|[ +][0-9]{1,3}[ +]+)[0-9]{4}"
Set order_card_gaps = New RegExp
order_card_gaps.Pattern = "[ +]+"
order_card_gaps.Global = True
Set order_card_other = New RegExp
order_card_other.Pattern = "[^0-9]+"
order_card_other.Global = True

' The text with full-width digits as digits, the plus signs as "+" and
' every other separator as a space, each one character for one, so a place
' in it is the place in what was posted.
Function order_card_folded(text)
  Dim k, folded
  folded = text
  For k = 0 To 9
    folded = Replace(folded, ChrW(&HFF10 + k), CStr(k))
  Next
  order_card_folded = order_card_space.Replace(Replace(folded, ChrW(&HFF0B), "+"), " ")
End Function

' The text with every card number in it shown as the card field shows its
' number: twelve X and its last four digits. In a phone or fax field
' (phone) a run of at most fifteen digits is a phone number.
Function order_card_masked(text, phone)
  Dim folded, found, pieces, count, kept, lead, after, masked, unread
  order_card_masked = text
  unread = False
  ' Fewer than fourteen digits hold no card number.
  If Len(text) < 14 Then Exit Function
  If Not order_card_digits14.Test(text) Then Exit Function
  folded = order_card_folded(text)
  ReDim pieces(15)
  count = 0
  kept = 0
  For Each found In order_card_run.Execute(folded)
    ' Past the numbers a post may have read, the rest is masked unread.
    order_card_reads = order_card_reads - 10
    If order_card_reads < 0 Then
      unread = True
      Exit For
    End If
    ' Led by "+" (the separators before it hold one), or joined to a
    ' letter at either end: a phone number or part of a code.
    lead = RTrim(Mid(folded, kept + 1, found.FirstIndex - kept))
    after = Mid(folded, found.FirstIndex + found.Length + 1, 1)
    If Right(lead, 1) <> "+" And Not (Len(lead) = found.FirstIndex - kept And order_card_letter(Right(lead, 1))) And Not order_card_letter(after) And Left(found.Value, 2) <> "00" Then
      masked = order_card_run_masked(Mid(text, found.FirstIndex + 1, found.Length), found.Value, phone)
      If count + 2 > UBound(pieces) Then ReDim Preserve pieces(2 * UBound(pieces))
      pieces(count) = Mid(text, kept + 1, found.FirstIndex - kept)
      pieces(count + 1) = masked
      count = count + 2
    Else
      If count + 1 > UBound(pieces) Then ReDim Preserve pieces(2 * UBound(pieces))
      pieces(count) = Mid(text, kept + 1, found.FirstIndex + found.Length - kept)
      count = count + 1
    End If
    kept = found.FirstIndex + found.Length
  Next
  If unread Then
    If count = 0 Then
      order_card_masked = order_card_unread
      Exit Function
    End If
    ReDim Preserve pieces(count)
    pieces(count) = order_card_unread
    order_card_masked = Join(pieces, "")
    Exit Function
  End If
  If count = 0 Then Exit Function
  ReDim Preserve pieces(count)
  pieces(count) = Mid(text, kept + 1)
  masked = Join(pieces, "")
  If masked <> text Then order_card_masked = masked
End Function

' Whether the character is a letter of the Latin alphabet.
Function order_card_letter(c)
  order_card_letter = (c >= "A" And c <= "Z") Or (c >= "a" And c <= "z")
End Function

' One run of digit groups as posted, and as folded, its card numbers
' masked. A card may begin at a group of four digits or more that opens
' the run, follows a group of at most three or follows a card; the longest
' of the groups from there that is a card's number is the card. Each group
' read, and each taken into a number, is one of the post's reads.
Function order_card_run_masked(run, folded, phone)
  Dim groups, n, i, k, at, size, previous, opens, lengths, number, card, cardLast, cardAt, pieces, count, kept, unread, cut
  order_card_run_masked = run
  unread = False
  If Not order_card_start.Test(folded) Then Exit Function
  ' No more groups than the post's reads are read, nor more than sixteen
  ' after them taken into a number: the run is split no further, and the
  ' rest, if any, is masked unread.
  If order_card_reads < 0 Then order_card_reads = 0
  groups = folded
  cut = Len(groups) > 40 * (order_card_reads + 16)
  If cut Then groups = Left(groups, 40 * (order_card_reads + 16))
  groups = Split(order_card_gaps.Replace(groups, " "), " ", order_card_reads + 17)
  n = UBound(groups) + 1
  If cut Then n = n - 1
  If n > order_card_reads + 16 Then
    n = order_card_reads + 16
    cut = True
  End If
  ReDim pieces(7)
  count = 0
  kept = 0
  opens = True
  previous = 0
  i = 0
  at = 0
  Do While i < n
    order_card_reads = order_card_reads - 1
    If order_card_reads < 0 Then
      unread = True
      Exit Do
    End If
    size = Len(groups(i))
    cardLast = -1
    If size >= 4 And size <= 19 And (opens Or previous <= 3) Then
      lengths = order_card_lengths(Left(groups(i), 4))
      If lengths <> "" Then
        number = ""
        For k = i To n - 1
          If Len(number) + Len(groups(k)) > 19 Then Exit For
          number = number & groups(k)
          order_card_reads = order_card_reads - 1
          If InStr(lengths, "," & Len(number) & ",") > 0 And Not (phone And Len(number) <= 15) Then
            If order_card_checked(number) Then
              card = number
              cardLast = k
            End If
          End If
        Next
      End If
    End If
    opens = False
    previous = size
    If cardLast >= 0 Then
      ' The card's last group, found in the run from its first.
      cardAt = at
      For k = i + 1 To cardLast
        cardAt = InStr(cardAt + Len(groups(k - 1)) + 1, folded, groups(k)) - 1
      Next
      If count + 2 > UBound(pieces) Then ReDim Preserve pieces(2 * UBound(pieces))
      pieces(count) = Mid(run, kept + 1, at - kept)
      pieces(count + 1) = "XXXXXXXXXXXX" & Right(card, 4)
      count = count + 2
      kept = cardAt + Len(groups(cardLast))
      i = cardLast
      at = cardAt
      opens = True
    End If
    If i + 1 < n Then at = InStr(at + Len(groups(i)) + 1, folded, groups(i + 1)) - 1
    i = i + 1
  Loop
  If cut Then unread = True
  If count > 0 Or unread Then
    ReDim Preserve pieces(count)
    pieces(count) = Mid(run, kept + 1)
    If unread Then pieces(count) = order_card_unread
    order_card_run_masked = Join(pieces, "")
  End If
End Function

' The lengths the issuers give cards whose number begins with these four
' digits, as ",16,19,"; empty for no issuer's.
Function order_card_lengths(first)
  Dim entries, entry, parts, prefixes, prefix, ends, lengths, span, length, kept
  If order_card_known.Exists(first) Then
    order_card_lengths = order_card_known(first)
    Exit Function
  End If
  kept = ","
  For Each entry In Split(order_card_issuers, " ")
    parts = Split(entry, ":")
    For Each prefix In Split(parts(0), ",")
      ends = Split(prefix & "-" & prefix, "-")
      If CLng(Left(first, Len(ends(0)))) >= CLng(ends(0)) And CLng(Left(first, Len(ends(0)))) <= CLng(ends(1)) Then
        For Each span In Split(parts(1), ",")
          lengths = Split(span & "-" & span, "-")
          For length = CInt(lengths(0)) To CInt(lengths(1))
            If InStr(kept, "," & length & ",") = 0 Then kept = kept & length & ","
          Next
        Next
      End If
    Next
  Next
  If kept = "," Then kept = ""
  If order_card_known.Count < 10000 Then order_card_known(first) = kept
  order_card_lengths = kept
End Function

' Whether the digits pass the check every card number passes (Luhn's), two
' digits at a time from the last.
Function order_card_checked(digits)
  Dim k, sum
  sum = 0
  If Len(digits) Mod 2 = 1 Then sum = AscW(digits) - 48
  For k = Len(digits) Mod 2 + 1 To Len(digits) Step 2
    sum = sum + order_card_pairs(CInt(Mid(digits, k, 2)))
  Next
  order_card_checked = (sum Mod 10 = 0)
End Function

' The card field's number: its digits alone (full-width ones as plain
' digits), whatever the shopper typed between.
Function order_card_digits(text)
  order_card_digits = order_card_other.Replace(order_card_folded(text), "")
End Function

' A posted field of the shopper's, masked where it held a card number.
Function order_posted(name)
  If order_masked.Exists(LCase(name)) Then
    order_posted = order_masked(LCase(name))
  Else
    order_posted = CStr(Request.Form(name))
  End If
End Function

' The fields are named to the merchant as the form names them, a cart
' row's field once for all its rows.
Dim order_row_field, order_own_field
Set order_row_field = New RegExp
order_row_field.Pattern = "\[[0-9]+\]$"
Set order_own_field = New RegExp
order_own_field.Pattern = "^(@@if cardField@@CCnumber|@@end@@n|d|c|s|q)$"
order_own_field.IgnoreCase = True
For Each order_field In Request.Form
  order_field_kind = order_row_field.Replace(order_field, "")
  If Not order_own_field.Test(order_field_kind) And InStr(LCase(order_field), "key") = 0 Then
    order_field_text = order_card_masked(CStr(Request.Form(order_field)), InStr(LCase(order_field_kind), "phone") > 0 Or InStr(LCase(order_field_kind), "fax") > 0)
    If order_field_text <> CStr(Request.Form(order_field)) Then
      order_masked(LCase(order_field)) = order_field_text
      If InStr(", " & order_masked_fields & ", ", ", " & order_field_kind & ", ") = 0 Then
        If order_masked_fields <> "" Then order_masked_fields = order_masked_fields & ", "
        order_masked_fields = order_masked_fields & order_field_kind
      End If
    End If
  End If
Next
If order_masked_fields <> "" Then order_masked_note = "A card number was typed outside the card field (" & order_masked_fields & "); it is masked in this order." & Chr(13) & Chr(10) & Chr(13) & Chr(10)

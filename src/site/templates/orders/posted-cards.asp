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
' The text is searched by the server's own patterns, a stretch at a time
' and never folded whole: each pattern looks at a character about once and
' mostly rejects it at once, however long the field, and this script's own
' steps are taken only where one finds a number that may be a card's (an
' engine that runs script steps slowly, or copies the text for each match
' it replaces, costs little more for a long field than its patterns do);
' no post has more of its numbers read one by one than the shop's pages
' could make honestly (order_card_reads), nor more numbers checked that
' may be a card's than an order holds (order_card_checks): past that, the
' rest of the field is left out, so a post made to cost the server time
' costs it little.
Dim order_card_reads, order_card_checks, order_card_unread, order_card_issuers, order_card_known, order_card_pairs(99), order_card_marks, order_card_space, order_card_other, order_card_first, order_card_beyond, order_card_digit, order_card_unspaced, order_card_four, order_card_wide, order_card_groups, order_card_found_end, order_card_found_whole, order_card_first_four, order_card_issued, order_card_last_checked, order_card_last_passed
' The issuers' prefixes and the lengths they issue (see cardIssuerTable()
' in the program).
order_card_issuers = "@@issuers:vb@@"
' How many reads the post may still have before the rest of its text is
' left out unread: ten for a run of digits, one for a group read.
order_card_reads = 10000
' How many more numbers of an issuer's prefix and length the post may
' have checked: an honest order has a few (a card number typed or pasted
' into the wrong box, a number that only begins like one; no honest value
' of any kind has more than one, a field with two cards two, so 22 fields
' hold at most 44), and never two hundred; a post with more is made to
' cost the server time (a slow engine takes about half a millisecond for
' each), and the rest of it is left out.
order_card_checks = 200
order_card_unread = "[the rest is left out: more numbers than an order holds]"
' The table read once into its prefix spans: of each, the first and the
' last four digits a card of it may begin with (every prefix of the table
' has four digits or fewer) and the lengths its issuer gives, as a list of
' 20 in which a length given is True; and for each first digit the spans
' that may begin with it, so four digits are compared with those alone.
Dim order_card_spans, order_card_span_low, order_card_span_high, order_card_span_issued, order_card_first_spans(9), order_card_entry, order_card_parts, order_card_prefix, order_card_ends, order_card_scale, order_card_issuer, order_card_length
order_card_spans = 0
For Each order_card_entry In Split(order_card_issuers, " ")
  order_card_parts = Split(order_card_entry, ":")
  order_card_spans = order_card_spans + UBound(Split(order_card_parts(0), ",")) + 1
Next
ReDim order_card_span_low(order_card_spans), order_card_span_high(order_card_spans), order_card_span_issued(order_card_spans)
For order_field = 0 To 9
  order_card_first_spans(order_field) = ""
Next
order_card_spans = 0
For Each order_card_entry In Split(order_card_issuers, " ")
  order_card_parts = Split(order_card_entry, ":")
  ReDim order_card_issuer(19)
  For Each order_card_prefix In Split(order_card_parts(1), ",")
    order_card_ends = Split(order_card_prefix & "-" & order_card_prefix, "-")
    For order_card_length = CInt(order_card_ends(0)) To CInt(order_card_ends(1))
      order_card_issuer(order_card_length) = True
    Next
  Next
  For Each order_card_prefix In Split(order_card_parts(0), ",")
    order_card_ends = Split(order_card_prefix & "-" & order_card_prefix, "-")
    order_card_scale = CLng(10 ^ (4 - Len(order_card_ends(0))))
    order_card_span_low(order_card_spans) = CLng(order_card_ends(0)) * order_card_scale
    order_card_span_high(order_card_spans) = (CLng(order_card_ends(1)) + 1) * order_card_scale - 1
    order_card_span_issued(order_card_spans) = order_card_issuer
    For order_field = CInt(Left(order_card_ends(0), 1)) To CInt(Left(order_card_ends(1), 1))
      order_card_first_spans(order_field) = order_card_first_spans(order_field) & " " & order_card_spans
    Next
    order_card_spans = order_card_spans + 1
  Next
Next
For order_field = 0 To 9
  If order_card_first_spans(order_field) = "" Then
    order_card_first_spans(order_field) = Array()
  Else
    order_card_first_spans(order_field) = Split(Mid(order_card_first_spans(order_field), 2), " ")
  End If
Next
' The lengths of each four digits once looked up (Empty before).
ReDim order_card_known(9999)
' The four digits whose issuers were looked up last, and their lengths;
' the number checked last, and whether it passed.
order_card_first_four = ""
order_card_last_checked = ""
order_card_last_passed = False
For order_field = 0 To 99
  order_card_pairs(order_field) = (order_field \ 10) * 2
  If order_card_pairs(order_field) > 9 Then order_card_pairs(order_field) = order_card_pairs(order_field) - 9
  order_card_pairs(order_field) = order_card_pairs(order_field) + order_field Mod 10
Next
' Every separator but the plus sign (and the space itself), each read as
' one space.
order_card_marks = "\t\n\v\f\r,\-./_()\[\]{}\u0085\u00A0\u00B7\u1680\u2000-\u200B\u2010-\u2015\u2022\u2024\u2027-\u2029\u202F\u2044\u205F\u2060\u2212\u2215\u3000\u3001\u30FB\uFE58\uFE63\uFEFF\uFF08\uFF09\uFF0C-\uFF0F\uFF3B\uFF3D\uFF3F\uFF5B\uFF5D\uFF65"
Set order_card_space = New RegExp
order_card_space.Pattern = "[" & order_card_marks & "]"
order_card_space.Global = True
Set order_card_other = New RegExp
order_card_other.Pattern = "[^0-9]+"
order_card_other.Global = True
' A run of digit groups (digits of either width) parted by separators,
' spaces and plus signs (of either width) that holds fourteen digits.
Set order_card_first = New RegExp
order_card_first.Pattern = "[0-9\uFF10-\uFF19](?:[ +\uFF0B" & order_card_marks & "]*[0-9\uFF10-\uFF19]){13}(?:[0-9\uFF10-\uFF19 +\uFF0B" & order_card_marks & "]*[0-9\uFF10-\uFF19])?"
' What ends a run: neither a digit nor a separator.
Set order_card_beyond = New RegExp
order_card_beyond.Pattern = "[^0-9\uFF10-\uFF19 +\uFF0B" & order_card_marks & "]"
Set order_card_digit = New RegExp
order_card_digit.Pattern = "[0-9\uFF10-\uFF19]"
' What is not read as a space.
Set order_card_unspaced = New RegExp
order_card_unspaced.Pattern = "[^ " & order_card_marks & "]"
' A run has a group that may begin a card (of four digits or more, opening
' the run or after a group of at most three) where it has four digits in a
' row: the first such group is one.
Set order_card_four = New RegExp
order_card_four.Pattern = "[0-9\uFF10-\uFF19]{4}"
Set order_card_wide = New RegExp
order_card_wide.Pattern = "[\uFF10-\uFF19]"
Set order_card_groups = New RegExp
order_card_groups.Pattern = "[0-9]+"
order_card_groups.Global = True

' The text with full-width digits as digits, the plus signs as "+" and
' every other separator as a space, each one character for one, so a place
' in it is the place in what was posted.
Function order_card_folded(text)
  order_card_folded = order_card_space.Replace(Replace(order_card_plain(text), ChrW(&HFF0B), "+"), " ")
End Function

' The text with full-width digits as digits.
Function order_card_plain(text)
  Dim k, plain
  plain = text
  If order_card_wide.Test(text) Then
    For k = 0 To 9
      plain = Replace(plain, ChrW(&HFF10 + k), CStr(k))
    Next
  End If
  order_card_plain = plain
End Function

' The place (counted from 0) where the pattern of one character first
' matches the text at or after the place from; -1 where it does not. The
' text is searched a stretch at a time, each four times the last, so what
' is near costs little however long the text.
Function order_card_next(pattern, text, from)
  Dim at, size, found
  order_card_next = -1
  at = from
  size = 256
  Do While at < Len(text)
    Set found = pattern.Execute(Mid(text, at + 1, size))
    If found.Count > 0 Then
      order_card_next = at + found(0).FirstIndex
      Exit Function
    End If
    at = at + size
    size = size * 4
  Loop
End Function

' The place where the pattern of one character last matches the text
' before the place upto and not before lowest; -1 where it does not.
Function order_card_last(pattern, text, upto, lowest)
  Dim at, size, from, found
  order_card_last = -1
  at = upto
  size = 256
  Do While at > lowest
    from = at - size
    If from < lowest Then from = lowest
    Set found = pattern.Execute(StrReverse(Mid(text, from + 1, at - from)))
    If found.Count > 0 Then
      order_card_last = at - 1 - found(0).FirstIndex
      Exit Function
    End If
    at = from
    size = size * 4
  Loop
End Function

' The place of the first digit of the next run of digit groups at or
' after the place from that holds fourteen digits (-1 for none); in
' order_card_found_end the place after its last digit in the stretch
' searched, and in order_card_found_whole whether the run ends there.
Function order_card_next_run(text, from)
  Dim at, size, found, back
  order_card_next_run = -1
  at = from
  size = 1024
  Do While at < Len(text)
    Set found = order_card_first.Execute(Mid(text, at + 1, size))
    If found.Count > 0 Then
      order_card_next_run = at + found(0).FirstIndex
      order_card_found_end = at + found(0).FirstIndex + found(0).Length
      ' It does where the stretch holds what ends it, or the text ends.
      order_card_found_whole = at + size >= Len(text)
      If Not order_card_found_whole Then order_card_found_whole = order_card_beyond.Test(Mid(text, order_card_found_end + 1, at + size - order_card_found_end))
      Exit Function
    End If
    If at + size >= Len(text) Then Exit Function
    ' A run not in this stretch begins after the last character in it that
    ' ends a run.
    back = order_card_last(order_card_beyond, text, at + size, at)
    If back >= 0 Then at = back + 1
    size = size * 4
  Loop
End Function

' The text with every card number in it shown as the card field shows its
' number: twelve X and its last four digits. In a phone or fax field
' (phone) a run of at most fifteen digits is a phone number.
Function order_card_masked(text, phone)
  Dim start, last, lead, joined, pieces, count, kept, masked, unread
  order_card_masked = text
  unread = False
  ' Fewer than fourteen characters hold no card number.
  If Len(text) < 14 Then Exit Function
  ReDim pieces(15)
  count = 0
  kept = 0
  Do
    ' A run: from its first digit to the last before what ends it.
    start = order_card_next_run(text, kept)
    If start < 0 Then Exit Do
    last = order_card_found_end
    If Not order_card_found_whole Then
      last = order_card_next(order_card_beyond, text, last)
      If last < 0 Then last = Len(text)
      last = order_card_last(order_card_digit, text, last, order_card_found_end - 1) + 1
    End If
    ' Past the numbers a post may have read, the rest is masked unread.
    order_card_reads = order_card_reads - 10
    If order_card_reads < 0 Then
      unread = True
      Exit Do
    End If
    ' Led by "+" (the separators before it hold one), or joined to a
    ' letter at either end: a phone number or part of a code.
    lead = ""
    If start > kept Then lead = Mid(text, start, 1)
    If lead <> "" And Not order_card_unspaced.Test(lead) Then
      lead = order_card_last(order_card_unspaced, text, start - 1, kept)
      If lead >= 0 Then lead = Mid(text, lead + 1, 1) Else lead = ""
    End If
    joined = False
    If start > kept Then joined = order_card_letter(Mid(text, start, 1))
    If lead <> "+" And lead <> ChrW(&HFF0B) And Not joined And Not order_card_letter(Mid(text, last + 1, 1)) And order_card_plain(Mid(text, start + 1, 2)) <> "00" Then
      masked = order_card_run_masked(Mid(text, start + 1, last - start), phone)
      If count + 2 > UBound(pieces) Then ReDim Preserve pieces(2 * UBound(pieces))
      pieces(count) = Mid(text, kept + 1, start - kept)
      pieces(count + 1) = masked
      count = count + 2
    Else
      If count + 1 > UBound(pieces) Then ReDim Preserve pieces(2 * UBound(pieces))
      pieces(count) = Mid(text, kept + 1, last - kept)
      count = count + 1
    End If
    kept = last
  Loop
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

' One run of digit groups as posted, its card numbers masked. A card may
' begin at a group of four digits or more that opens the run, follows a
' group of at most three or follows a card; the longest of the groups from
' there that is a card's number is the card. Each group read, and each
' taken into a number, is one of the post's reads.
Function order_card_run_masked(run, phone)
  Dim found, group, groups, sizes, n, i, k, size, previous, opens, number, digits, card, cardLast, pieces, count, kept, rest, unread, cut, limit, stretch, reads
  order_card_run_masked = run
  unread = False
  If Not order_card_four.Test(run) Then Exit Function
  ' No more groups than the post's reads are read, nor more than sixteen
  ' after them taken into a number, nor any past forty characters for
  ' each: the run is read no further, and the rest, if any, is masked
  ' unread. The groups are found in a stretch of the run four times longer
  ' each time until it holds them all.
  reads = order_card_reads
  If reads < 0 Then reads = 0
  limit = 40 * (reads + 16)
  cut = Len(run) > limit
  If Not cut Then limit = Len(run)
  stretch = 1024
  Do
    If stretch > limit Then stretch = limit
    Set found = order_card_groups.Execute(order_card_plain(Left(run, stretch)))
    n = found.Count
    ' A group that reaches the end of the stretch may go on past it.
    If n > 0 And stretch < Len(run) Then
      If found(n - 1).FirstIndex + found(n - 1).Length = stretch Then n = n - 1
    End If
    If n > reads + 16 Or stretch = limit Then Exit Do
    stretch = stretch * 4
  Loop
  If n > reads + 16 Then
    n = reads + 16
    cut = True
  End If
  ReDim groups(n), sizes(n)
  i = 0
  For Each group In found
    If i >= n Then Exit For
    groups(i) = group.Value
    sizes(i) = group.Length
    i = i + 1
  Next
  ReDim pieces(7)
  count = 0
  kept = 0
  opens = True
  previous = 0
  i = 0
  Do While i < n
    reads = reads - 1
    If reads < 0 Then
      unread = True
      Exit Do
    End If
    size = sizes(i)
    cardLast = -1
    If size >= 4 Then
      If size <= 19 Then
        If opens Or previous <= 3 Then
          If Left(groups(i), 4) <> order_card_first_four Then
            order_card_first_four = Left(groups(i), 4)
            order_card_issued = order_card_lengths(order_card_first_four)
          End If
          If IsArray(order_card_issued) Then
            number = ""
            digits = 0
            For k = i To n - 1
              digits = digits + sizes(k)
              If digits > 19 Then Exit For
              number = number & groups(k)
              If order_card_issued(digits) Then
                If Not (phone And digits <= 15) Then
                  ' Past the numbers a post may have checked, it is read no
                  ' further.
                  order_card_checks = order_card_checks - 1
                  If order_card_checks < 0 Then Exit For
                  ' The number checked last is often checked again.
                  If number <> order_card_last_checked Then
                    order_card_last_checked = number
                    order_card_last_passed = order_card_checked(number)
                  End If
                  If order_card_last_passed Then
                    card = number
                    cardLast = k
                  End If
                End If
              End If
            Next
            ' Each group taken into a number is a read.
            reads = reads - (k - i)
            ' The rest of a post that has more numbers to check than it
            ' may have checked is masked unread, from this group on.
            If order_card_checks < 0 Then
              reads = -1
              unread = True
              Exit Do
            End If
            If cardLast >= 0 Then
              If count + 2 > UBound(pieces) Then ReDim Preserve pieces(2 * UBound(pieces))
              pieces(count) = Mid(run, kept + 1, found(i).FirstIndex - kept)
              pieces(count + 1) = "XXXXXXXXXXXX" & Right(card, 4)
              count = count + 2
              kept = found(cardLast).FirstIndex + sizes(cardLast)
              i = cardLast
            End If
          End If
        End If
      End If
    End If
    ' The group after a card may begin another.
    opens = (cardLast >= 0)
    previous = size
    i = i + 1
  Loop
  order_card_reads = reads
  If cut Then unread = True
  If count > 0 Or unread Then
    If unread Then rest = order_card_unread Else rest = Mid(run, kept + 1)
    ' A run of one card, as most are, is joined by hand.
    If count = 2 Then
      order_card_run_masked = pieces(0) & pieces(1) & rest
    Else
      ReDim Preserve pieces(count)
      pieces(count) = rest
      order_card_run_masked = Join(pieces, "")
    End If
  End If
End Function

' The lengths the issuers give cards whose number begins with these four
' digits, as a list of 20 in which a length given is True (the others
' empty); "" for no issuer's.
Function order_card_lengths(first)
  Dim four, span, issued, other, length
  four = CInt(first)
  If Not IsEmpty(order_card_known(four)) Then
    order_card_lengths = order_card_known(four)
    Exit Function
  End If
  issued = ""
  For Each span In order_card_first_spans(four \ 1000)
    If four >= order_card_span_low(span) Then
      If four <= order_card_span_high(span) Then
        If IsArray(issued) Then
          ' Four digits of two issuers' prefixes: the lengths of both.
          other = order_card_span_issued(span)
          For length = 0 To 19
            If other(length) Then issued(length) = True
          Next
        Else
          issued = order_card_span_issued(span)
        End If
      End If
    End If
  Next
  order_card_known(four) = issued
  order_card_lengths = issued
End Function

' Whether the digits pass the check every card number passes (Luhn's),
' eight digits at a time from the last (each two of them a pair of the
' table), the first few two at a time.
Function order_card_checked(digits)
  Dim k, sum, eight, size
  size = Len(digits)
  sum = 0
  If size Mod 2 = 1 Then sum = AscW(digits) - 48
  k = size Mod 2 + 1
  Do While (size + 1 - k) Mod 8 <> 0
    sum = sum + order_card_pairs(CInt(Mid(digits, k, 2)))
    k = k + 2
  Loop
  Do While k < size
    eight = CLng(Mid(digits, k, 8))
    sum = sum + order_card_pairs(eight \ 1000000) + order_card_pairs((eight \ 10000) Mod 100) + order_card_pairs((eight \ 100) Mod 100) + order_card_pairs(eight Mod 100)
    k = k + 8
  Loop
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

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

' The text with every card number in it shown as the card field shows its
' number: twelve X and its last four digits. A run of figures is read group
' by group (a space or a dash between two groups), so a card number typed
' beside other figures ("qty 2 4111 1111 1111 1111 12 30") is found inside
' the run; the longest groups from one start that make 13 to 19 digits and
' pass the card check are masked.
Function order_card_masked(text)
  Dim re, found, result, at
  Set re = New RegExp
  re.Pattern = "[0-9]+(?:[ -][0-9]+)*"
  re.Global = True
  result = ""
  at = 1
  For Each found In re.Execute(text)
    result = result & Mid(text, at, found.FirstIndex + 1 - at) & order_card_run_masked(found.Value)
    at = found.FirstIndex + found.Length + 1
  Next
  order_card_masked = result & Mid(text, at)
End Function

' One run of figures, its card numbers masked.
Function order_card_run_masked(run)
  Dim groups, marks, last, k, mark, first, finish, digits, card, cardEnd, result
  If Len(run) < 13 Then
    order_card_run_masked = run
    Exit Function
  End If
  ReDim groups(Len(run))
  ReDim marks(Len(run))
  last = 0
  groups(0) = ""
  For k = 1 To Len(run)
    mark = Mid(run, k, 1)
    If mark = " " Or mark = "-" Then
      marks(last) = mark
      last = last + 1
      groups(last) = ""
    Else
      groups(last) = groups(last) & mark
    End If
  Next
  marks(last) = ""
  result = ""
  first = 0
  Do While first <= last
    card = ""
    cardEnd = -1
    digits = ""
    For finish = first To last
      digits = digits & groups(finish)
      If Len(digits) > 19 Then Exit For
      If Len(digits) >= 13 Then
        If order_card_checked(digits) Then
          card = digits
          cardEnd = finish
        End If
      End If
    Next
    If cardEnd >= 0 Then
      result = result & "XXXXXXXXXXXX" & Right(card, 4)
      first = cardEnd
    Else
      result = result & groups(first)
    End If
    result = result & marks(first)
    first = first + 1
  Loop
  order_card_run_masked = result
End Function

' Whether the digits pass the check every card number passes (Luhn's).
Function order_card_checked(digits)
  Dim k, sum, digit, doubled
  sum = 0
  doubled = False
  For k = Len(digits) To 1 Step -1
    digit = AscW(Mid(digits, k, 1)) - 48
    If doubled Then digit = digit * 2
    If digit > 9 Then digit = digit - 9
    sum = sum + digit
    doubled = Not doubled
  Next
  order_card_checked = (sum Mod 10 = 0)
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
    order_field_text = order_card_masked(CStr(Request.Form(order_field)))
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

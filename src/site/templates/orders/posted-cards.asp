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

' The text with every run of 13 to 19 digits (a space or a dash between
' two of them allowed) that passes the card check as the card field shows
' its number: twelve X and its last four digits. The run begins at no
' digit and ends before none.
Function order_card_masked(text)
  Dim re, found, digits, k, sum, digit, doubled, result, at, start
  Set re = New RegExp
  re.Pattern = "(^|[^0-9])([0-9](?:[ -]?[0-9]){12,18})(?![0-9])"
  re.Global = True
  result = ""
  at = 1
  For Each found In re.Execute(text)
    digits = Replace(Replace(found.SubMatches(1), " ", ""), "-", "")
    sum = 0
    doubled = False
    For k = Len(digits) To 1 Step -1
      digit = AscW(Mid(digits, k, 1)) - 48
      If doubled Then digit = digit * 2
      If digit > 9 Then digit = digit - 9
      sum = sum + digit
      doubled = Not doubled
    Next
    If sum Mod 10 = 0 Then
      start = found.FirstIndex + Len(found.SubMatches(0)) + 1
      result = result & Mid(text, at, start - at) & "XXXXXXXXXXXX" & Right(digits, 4)
      at = found.FirstIndex + found.Length + 1
    End If
  Next
  order_card_masked = result & Mid(text, at)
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

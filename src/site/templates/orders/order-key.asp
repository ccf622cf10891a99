' One order, placed once. Every order form carries a key the page made at
' random; the first post that carries it places the order, and every later
' one (a reload, a double click, the Back button, a replay) is led to the
' order already placed. The keys are kept in the application's state under
' its lock, as the visitor limit is: a key is claimed before anything is
' mailed and kept as placed once the mail has left. Nothing in this block
' may hold the two characters that close a script block.

' The key a post or an address names: 32 hexadecimal digits, else "".
Function order_key_named(value)
  Dim named
  named = ""
  order_check.Pattern = "^[0-9a-f]{32}$"
  If order_check.Test(value) Then named = value
  order_key_named = named
End Function

' The moment (seconds since 2000) the key last looked up was written.
Dim order_key_at
order_key_at = 0

' Under the lock: the key's state ("" when unknown), and with a change the
' key written with it. A placed order is remembered for a month; a claim
' whose script stopped without a word frees its key after ten minutes (an
' ASP script is ended by the server long before that).
Function order_key_book(key, change)
  Dim moment, entry, fields, kept, found, own, age
  moment = DateDiff("s", #1/1/2000#, Now())
  kept = ""
  found = ""
  own = ""
  Application.Lock
  For Each entry In Split(CStr(Application("merxly-orders") & ""), vbLf)
    fields = Split(entry, " ")
    If UBound(fields) = 2 Then
      age = moment - CDbl(fields(2))
      If age <= 2592000 And Not (fields(1) = "claimed" And age > 600) Then
        If fields(0) = key Then
          found = fields(1)
          own = entry
          order_key_at = CDbl(fields(2))
        Else
          kept = kept & entry & vbLf
        End If
      End If
    End If
  Next
  ' A claim finds a known key as it is.
  If change <> "" And Not (change = "claimed" And found <> "") Then own = key & " " & change & " " & CStr(moment)
  If own <> "" Then kept = kept & own & vbLf
  Application("merxly-orders") = kept
  Application.Unlock
  order_key_book = found
End Function

' The shopper is sent to the order's own page, fetched by GET, so that
' reloading it posts nothing.
Sub order_key_redirect(key, again)
  Dim target
  target = "thanks.asp?order=" & key
  If again Then target = target & "&again=1"
  Response.Clear
  Response.Status = "303 See Other"
  Response.AddHeader "Location", target
  Response.End
End Sub

' One order, placed once. Every order form carries a key the page made at
' random; the first post that carries it places the order, and every later
' one (a reload, a double click, the Back button, a replay) is led to the
' order already placed. A key is claimed by a claim file its script holds
' open while it runs, before anything is mailed; once the mail has left, the
' key's record says "placed" and the claim goes. A claim whose script
' stopped is held by nobody, and the next post of its form takes it over.
' Placed keys are kept by the month they were placed in, for a month or
' two. Nothing in this block may hold the two characters that close a
' script block.

' The key a post or an address names: 32 hexadecimal digits, else "".
Function order_key_named(value)
  Dim named
  named = ""
  order_check.Pattern = "^[0-9a-f]{32}$"
  If order_check.Test(value) Then named = value
  order_key_named = named
End Function

' The moment (seconds since 2000) the key last looked up was placed, and
' the lines it placed: each item and its quantity, escaped as the cart
' script escapes them and parted by spaces. A record kept before its lines
' were kept has none.
Dim order_key_at, order_key_lines, order_claim, order_claim_file
order_key_at = 0
order_key_lines = ""
Set order_claim = Nothing
order_claim_file = ""

' The month's name among the records, months before this one.
Function order_month(back)
  Dim y, m
  y = Year(Now())
  m = Month(Now()) - back
  Do While m < 1
    m = m + 12
    y = y - 1
  Loop
  order_month = "placed-" & CStr(y) & Right("0" & CStr(m), 2)
End Function

' Whether the key was placed, without writing anything: "placed", "" or
' "unreadable".
Function order_key_placed(key)
  Dim folder, back, data
  order_key_placed = ""
  folder = records_root() & "\"
  For back = 0 To 1
    data = record_read(folder & order_month(back) & "\" & key & ".asp")
    If IsNull(data) Then
      order_key_placed = "unreadable"
      Exit Function
    End If
    If Left(data, 7) = "placed " Then
      order_key_lines = ""
      If InStr(8, data, " ") > 0 Then order_key_lines = Mid(data, InStr(8, data, " ") + 1)
      If InStr(8, data, " ") > 0 Then data = Left(data, InStr(8, data, " ") - 1)
      order_key_at = CDbl(Mid(data, 8))
      order_key_placed = "placed"
      Exit Function
    End If
  Next
End Function

' The key's state without writing anything: "placed", "claimed" (its script
' still runs), "" (unknown), or "unreadable".
Function order_key_state(key)
  Dim state
  state = order_key_placed(key)
  If state = "" Then
    If record_held(records_root() & "\claims\" & key & ".asp") Then state = "claimed"
  End If
  order_key_state = state
End Function

' Claims the key for this script: "" when it is now this script's, else
' the state that keeps it ("placed", "claimed").
Function order_key_claim(key)
  Dim state, claims
  state = order_key_state(key)
  If state = "unreadable" Then record_refuse "the record of " & key & " cannot be read"
  If state <> "" Then
    order_key_claim = state
    Exit Function
  End If
  claims = record_folder("claims")
  If claims = "" Then record_refuse "the folder of claims cannot be made"
  order_claim_file = claims & "\" & key & ".asp"
  Set order_claim = record_take(order_claim_file)
  If order_claim Is Nothing Then
    order_key_claim = "claimed"
    Exit Function
  End If
  ' Placed by a script that let its claim go just before this one took it.
  state = order_key_placed(key)
  If state = "unreadable" Then
    order_key_free
    record_refuse "the record of " & key & " cannot be read"
  End If
  If state <> "" Then
    order_key_free
    order_key_claim = state
    Exit Function
  End If
  order_key_claim = ""
End Function

' Lets this script's claim go without placing the order.
Sub order_key_free()
  If Not order_claim Is Nothing Then record_let_go order_claim, order_claim_file
  Set order_claim = Nothing
End Sub

' Keeps the claimed key as placed, with the lines it placed (as
' order_key_lines holds them), then lets the claim go. The oldest month
' kept goes when a new month begins.
Sub order_key_place(key, lines)
  Dim folder, back, root
  root = records_root() & "\"
  If Not order_fso.FolderExists(root & order_month(0)) Then
    On Error Resume Next
    For back = 2 To 13
      If order_fso.FolderExists(root & order_month(back)) Then order_fso.DeleteFolder root & order_month(back)
    Next
    Err.Clear
    On Error GoTo 0
  End If
  folder = record_folder(order_month(0))
  If folder = "" Then
    Response.AppendToLog "order records: the order " & key & " was mailed but cannot be kept as placed"
  ElseIf Not record_write(folder & "\" & key & ".asp", Trim("placed " & CStr(DateDiff("s", #1/1/2000#, Now())) & " " & lines)) Then
    Response.AppendToLog "order records: the order " & key & " was mailed but cannot be kept as placed"
  End If
  order_key_free
End Sub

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

' One order, placed once. Every order form carries a key the page made at
' random; the first post that carries it places the order, and every later
' one (a reload, a double click, the Back button, a replay) is led to the
' order already placed. A key is claimed by a claim file its script holds
' open while it runs; before the mail goes the claim holds the order, and
' once the order's record says "placed" the claim goes. A claim whose
' script stopped is held by nobody: the next post of its form takes it
' over, and where the mail may have gone that post keeps the order as
' placed and tells the merchant, instead of placing it again. Placed keys
' are kept by the month they were placed in, for three months, so a key is
' known for two months at least whatever the day it was placed; older
' months go a few files at a time, after an order's record is written.
' Nothing in this block may hold the two characters that close a script
' block.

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
  For back = 0 To 2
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

' When the key last looked up was placed, as the shopper reads it by the
' server's clock: these records keep no order number, so an order is named
' by its moment.
Function order_key_when()
  Dim at, h, half
  at = DateAdd("s", order_key_at, #1/1/2000#)
  h = Hour(at)
  half = "am"
  If h >= 12 Then half = "pm"
  h = h Mod 12
  If h = 0 Then h = 12
  order_key_when = MonthName(Month(at)) & " " & CStr(Day(at)) & ", " & CStr(Year(at)) & ", " & CStr(h) & ":" & Right("0" & CStr(Minute(at)), 2) & " " & half
End Function

' Whether the key's order, kept as placed, may never have reached the
' shop: its Send failed after the mail server may have taken it, and its
' text waits among the unsent records.
Function order_key_unsure(key)
  order_key_unsure = order_fso.FileExists(records_root() & "\unsent\" & key & ".asp")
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
  ' Left by a script that stopped once its mail may have gone: the claim
  ' holds the order again before anything else is done with it.
  If Not IsNull(record_left) Then
    If Left(record_left, 8) = "mailing " Then
      order_claim.Write "<" & "%Response.End%" & ">" & vbCrLf & record_left
      order_key_unsettled key, Mid(record_left, 9)
      order_key_claim = "placed"
      Exit Function
    End If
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

' The claim holds the order before its mail goes: the moment, the lines
' and the mail's text, so a script stopped from here on leaves the order
' to be kept. A claim that cannot hold it refuses the order.
Sub order_key_sending(key, lines, body)
  Dim written
  On Error Resume Next
  order_claim.Write "<" & "%Response.End%" & ">" & vbCrLf & Trim("mailing " & CStr(DateDiff("s", #1/1/2000#, Now())) & " " & lines) & vbCrLf & Escape(body)
  written = (Err.Number = 0)
  Err.Clear
  On Error GoTo 0
  If Not written Then
    order_key_free
    record_refuse "the claim of " & key & " cannot be written"
  End If
End Sub

' A key whose script stopped after the claim held its order: its mail may
' have gone, so the order is kept as placed, not placed again, and the
' merchant is told (the log and a mail with the order's text) to make sure
' it reached the shop. Its text waits among the unsent records, as that of
' a Send that failed once it may have gone, so a later post of its cart is
' told the same. kept: the claim's data after "mailing ".
Sub order_key_unsettled(key, kept)
  Dim cut, placed, body, unsent
  cut = InStr(kept, vbCrLf)
  placed = kept
  body = ""
  If cut > 0 Then
    placed = Left(kept, cut - 1)
    body = Unescape(Mid(kept, cut + 2))
  End If
  If Not order_key_keep(key, placed) Then record_refuse key & " mailed but not kept as placed"
  unsent = record_folder("unsent")
  If unsent <> "" Then
    unsent = unsent & "\" & key & ".asp"
    If Not order_fso.FileExists(unsent) Then
      If Not record_write(unsent, Escape(body)) Then order_log "order records: " & key & " text not kept in unsent"
    End If
  End If
  order_log "order records: " & key & " stopped mailing: kept as placed"
  order_tell_merchant "Order to confirm: its script stopped as it was mailed", _
    "An order's script stopped while its mail was being sent, so the shop cannot tell whether that mail reached you." & vbCrLf & _
    "It is kept as placed and was not placed again. The order as it was posted:" & vbCrLf & vbCrLf & _
    "Order key= " & key & vbCrLf & vbCrLf & body
  order_key_free
End Sub

' Writes the key's record as placed ("placed" and its moment and lines):
' False when it cannot be written.
Function order_key_keep(key, placed)
  Dim folder
  order_key_keep = False
  folder = record_folder(order_month(0))
  If folder <> "" Then order_key_keep = record_write(folder & "\" & key & ".asp", "placed " & placed)
End Function

' Keeps the claimed key as placed, with the lines it placed (as
' order_key_lines holds them), then lets the claim go. A record that cannot
' be written leaves the claim, which holds the order, for the next post of
' the key to keep. Then a few of the oldest months' records go.
Sub order_key_place(key, lines)
  If order_key_keep(key, Trim(CStr(DateDiff("s", #1/1/2000#, Now())) & " " & lines)) Then
    order_key_free
  Else
    order_log "order records: " & key & " mailed but not kept as placed"
    On Error Resume Next
    order_claim.Close
    Err.Clear
    On Error GoTo 0
    Set order_claim = Nothing
  End If
  order_key_prune
End Sub

' Takes away at most eight of the records of months no longer kept (three
' months back and older), so no order pays for a month's clean-up alone.
Sub order_key_prune()
  Dim root, back, folder, file, budget, emptied
  root = records_root() & "\"
  budget = 8
  On Error Resume Next
  For back = 3 To 14
    folder = root & order_month(back)
    If budget > 0 And order_fso.FolderExists(folder) Then
      emptied = True
      For Each file In order_fso.GetFolder(folder).Files
        If budget = 0 Then
          emptied = False
          Exit For
        End If
        order_fso.DeleteFile file.Path
        budget = budget - 1
        Err.Clear
      Next
      If emptied Then order_fso.DeleteFolder folder
      Err.Clear
    End If
  Next
  Err.Clear
  On Error GoTo 0
End Sub

' The keys a cart names as sent, each once and at most as many as a cart
' keeps unsettled, parted by spaces: a forged list costs no more than a
' cart's.
Function order_key_sent_list(text)
  Dim listed, key, count
  listed = " "
  count = 0
  For Each key In Split(Left(CStr(text), 64 * 33), ".")
    key = order_key_named(key)
    If key <> "" And count < 64 And InStr(listed, " " & key & " ") = 0 Then
      listed = listed & key & " "
      count = count + 1
    End If
  Next
  order_key_sent_list = Trim(listed)
End Function

' A cart changed in another window while its order waited, or sent again
' from a form left open after that order's page, is posted with the keys
' it sent before. The first of them that names an order being placed, or
' one placed, holding lines of this post (lines: escaped item and quantity
' of each, parted by spaces) gives that order's state ("claimed" or
' "placed"; "" when none does), with order_key_held the items of this post
' it holds, parted by spaces, and order_key_held_key its key. Only this
' post's own lines are looked for:
' a key put into someone else's post stops no post but its own. An order
' still being placed may hold any of them.
Dim order_key_held, order_key_held_key
order_key_held = ""
order_key_held_key = ""
Function order_key_earlier(key, lines, was)
  Dim earlier, state, mine, theirs, k, t
  order_key_earlier = ""
  If lines = "" Then Exit Function
  mine = Split(lines, " ")
  For Each earlier In Split(order_key_sent_list(was), " ")
    If earlier <> "" And earlier <> key Then
      order_key_lines = ""
      state = order_key_state(earlier)
      If state = "unreadable" Then record_refuse "the record of " & earlier & " cannot be read"
      If state <> "" Then
        theirs = Split(order_key_lines, " ")
        order_key_held = ""
        For k = 0 To UBound(mine) - 1 Step 2
          If state = "claimed" Then
            order_key_held = order_key_held & " " & mine(k)
          Else
            For t = 0 To UBound(theirs) - 1 Step 2
              If theirs(t) = mine(k) Then order_key_held = order_key_held & " " & mine(k)
            Next
          End If
        Next
        If order_key_held <> "" Then
          order_key_held = order_key_held & " "
          order_key_held_key = earlier
          order_key_earlier = state
          Exit Function
        End If
      End If
    End If
  Next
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

' The small records this site keeps for its ASP scripts (its orders' keys,
' its visitors' limits) live in files in the folder "App_Data\order-records"
' of the site's root, which IIS never serves and deploy tools leave alone,
' so that an application that is recycled, a server that restarts or an
' upload of the site forgets none of them. A record is an .asp file whose
' first line ends the page, so a server that runs it anyway prints nothing;
' its data follows on the next line, in ASCII. A record is never changed in
' place: the new text is written whole beside it and moved to its name. A
' file a running script holds open can be neither deleted nor opened for
' writing by another script, which is what the claims and locks here rest
' on. Nothing in this block may hold the two characters that close a
' script block.
Dim order_fso
Set order_fso = Server.CreateObject("Scripting.FileSystemObject")

' The records' folder, "App_Data\order-records" in the site's root. The
' records an earlier release kept in "order-records\asp" are moved there
' whole by the first script that finds them, so no key is forgotten; where
' they cannot be moved they are kept where they are.
Dim records_place
records_place = ""
Function records_root()
  Dim site, earlier
  If records_place = "" Then
    site = order_fso.GetParentFolderName(Server.MapPath("."))
    records_place = site & "\App_Data\order-records"
    earlier = site & "\order-records\asp"
    If order_fso.FolderExists(earlier) And Not order_fso.FolderExists(records_place) Then
      On Error Resume Next
      If Not order_fso.FolderExists(site & "\App_Data") Then order_fso.CreateFolder site & "\App_Data"
      order_fso.MoveFolder earlier, records_place
      If Err.Number <> 0 Then records_place = earlier
      Err.Clear
      On Error GoTo 0
      If records_place = earlier Then order_log "order records: order-records\asp cannot be moved to App_Data"
    End If
  End If
  records_root = records_place
End Function

' The folder sub of the records (made when missing), or "" when it cannot
' be made.
Function record_folder(sub_folder)
  Dim folder, part
  folder = records_root() & "\" & sub_folder
  On Error Resume Next
  For Each part In Array(order_fso.GetParentFolderName(records_root()), records_root(), folder)
    If Not order_fso.FolderExists(part) Then order_fso.CreateFolder part
  Next
  If Not order_fso.FolderExists(folder) Then folder = ""
  Err.Clear
  On Error GoTo 0
  record_folder = folder
End Function

' Whether a wait begun at started (the Timer's seconds) may go on: for at
' most a few seconds, midnight between included. VBScript has no sleep, so
' a wait tries again at once; what it waits for is held for moments.
Function record_waiting(started)
  Dim passed
  passed = Timer() - started
  If passed < 0 Then passed = passed + 86400
  record_waiting = passed < 5
End Function

' A record's data: "" for a file that is not there, Null for one that
' cannot be read or is no record. A file another script has open is read
' again until it is free, for a few seconds (wait True) or not (False).
Function record_read_within(file, wait)
  Dim stream, text, cut, started, opened
  record_read_within = ""
  If Not order_fso.FileExists(file) Then Exit Function
  record_read_within = Null
  text = ""
  started = Timer()
  On Error Resume Next
  Do
    Err.Clear
    Set stream = order_fso.OpenTextFile(file, 1)
    opened = (Err.Number = 0)
    If opened Or Err.Number <> 70 Or Not wait Then Exit Do
  Loop While record_waiting(started)
  If opened Then
    text = stream.ReadAll()
    stream.Close
    If Err.Number <> 0 Then text = ""
  ElseIf Err.Number = 53 Then
    ' Moved away between the look and the open: not there.
    record_read_within = ""
  End If
  Err.Clear
  On Error GoTo 0
  cut = InStr(text, vbCrLf)
  If cut > 0 Then
    If Left(text, cut - 1) = "<" & "%Response.End%" & ">" Then record_read_within = Mid(text, cut + 2)
  End If
End Function

Function record_read(file)
  record_read = record_read_within(file, True)
End Function

' Writes a record whole under a name of its own beside the file, then moves
' it to the file's name, replacing an older record (whose writer holds the
' record's lock): False when it could not be written. A reader that has the
' old record open is waited for.
Function record_write(file, data)
  Dim stream, spare, written, started
  spare = file & "." & order_fso.GetTempName()
  On Error Resume Next
  Set stream = order_fso.CreateTextFile(spare, False)
  stream.Write "<" & "%Response.End%" & ">" & vbCrLf & data
  stream.Close
  written = (Err.Number = 0)
  Err.Clear
  started = Timer()
  Do While written
    If order_fso.FileExists(file) Then order_fso.DeleteFile file
    If Err.Number = 0 Then order_fso.MoveFile spare, file
    If Err.Number = 0 Then Exit Do
    written = (Err.Number = 70) And record_waiting(started)
    Err.Clear
  Loop
  Err.Clear
  If order_fso.FileExists(spare) Then order_fso.DeleteFile spare
  Err.Clear
  On Error GoTo 0
  record_write = written
End Function

' The record a lock file held when record_take took it over from a script
' that stopped: "" when it was made new, Null when it held no record.
Dim record_left
record_left = ""

' Takes the file as a lock: made and kept open until the script ends or lets
' it go. A lock file left by a script that stopped is held by nobody and is
' taken over. Gives the open file, or Nothing when another running script
' holds it.
Function record_take(file)
  Dim taken
  Set taken = Nothing
  record_left = ""
  On Error Resume Next
  Set taken = order_fso.CreateTextFile(file, False)
  If Err.Number <> 0 Then
    Err.Clear
    record_left = record_read_within(file, False)
    Err.Clear
    order_fso.DeleteFile file
    If Err.Number = 0 Then Set taken = order_fso.CreateTextFile(file, False)
  End If
  If Err.Number <> 0 Then Set taken = Nothing
  Err.Clear
  On Error GoTo 0
  Set record_take = taken
End Function

' Lets go of a lock record_take gave.
Sub record_let_go(taken, file)
  On Error Resume Next
  taken.Close
  order_fso.DeleteFile file
  Err.Clear
  On Error GoTo 0
End Sub

' True when a running script holds the file open.
Function record_held(file)
  Dim probe
  record_held = False
  If Not order_fso.FileExists(file) Then Exit Function
  On Error Resume Next
  Set probe = order_fso.OpenTextFile(file, 8)
  If Err.Number <> 0 Then
    record_held = True
  Else
    probe.Close
  End If
  Err.Clear
  On Error GoTo 0
End Function

' An order script's answer when it places nothing: the status and one
' line of plain text, and the page ends there.
Sub plain_refusal(status, text)
  Response.Clear
  Response.Status = status
  Response.ContentType = "text/plain"
  Response.Charset = "utf-8"
  Response.Write text
  Response.End
End Sub

' A line for the server's log of the request, which takes at most 80
' characters and no comma: every line written here is made to fit.
Sub order_log(text)
  Response.AppendToLog Replace(text, ",", ";")
End Sub

' A refusal for records that cannot be read or written: nothing is placed,
' and the server's log says why.
Sub record_refuse(why)
  order_log "order records: " & why
  plain_refusal "503 Service Unavailable", "No order was placed: the shop cannot keep its order records at the moment. Please try again later."
End Sub

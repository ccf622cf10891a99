' How often one visitor address may make this site send mail to an address
' the visitor typed, or guess a coupon code: the moments of the last hour,
' kept per kind and address in a record of the site's records, read and
' written under that record's lock. With take False the call only asks;
' with True it also counts one. Records that cannot be kept allow nothing.
Function visitor_limit(kind, limit, take)
  Dim moment, folder, file, lock, tries, data, entry, kept, used, allowed
  ' Seconds since 2000, which a Long holds for decades to come.
  moment = DateDiff("s", #1/1/2000#, Now())
  visitor_limit = False
  folder = record_folder("limits")
  If folder = "" Then Exit Function
  ' An IPv6 address holds colons, which no file name may.
  file = folder & "\" & kind & "-" & Replace(Replace(CStr(Request.ServerVariables("REMOTE_ADDR")), ":", "-"), "%", "-") & ".asp"
  Set lock = Nothing
  For tries = 1 To 50
    If lock Is Nothing Then Set lock = record_take(file & ".lock")
  Next
  If lock Is Nothing Then Exit Function
  data = record_read(file)
  If IsNull(data) Then
    record_let_go lock, file & ".lock"
    Exit Function
  End If
  kept = ""
  used = 0
  For Each entry In Split(data, " ")
    If entry <> "" Then
      If CDbl(entry) > moment - 3600 Then
        kept = kept & " " & entry
        used = used + 1
      End If
    End If
  Next
  ' The answer in a variable of its own: VBScript reads a function's name
  ' inside the function as a call, not as the answer so far.
  allowed = used < limit
  If allowed And take Then
    kept = kept & " " & CStr(moment)
    allowed = record_write(file, Mid(kept, 2))
  ElseIf kept = "" And data <> "" Then
    ' Nothing left of the hour: the address is forgotten.
    On Error Resume Next
    order_fso.DeleteFile file
    Err.Clear
    On Error GoTo 0
  End If
  record_let_go lock, file & ".lock"
  visitor_limit = allowed
End Function

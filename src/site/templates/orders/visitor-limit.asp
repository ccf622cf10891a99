' How often one visitor address may make this site send mail to an address
' the visitor typed, or guess a coupon code: the moments of the last hour,
' kept per kind and address in a record of the site's records. With take
' False the call only asks, reading the record as it stands; with True it
' also counts one, under the record's lock, which it waits for while
' another request of the address holds it. "" when the address may, "over"
' when its hour is used up, "busy" when the record cannot be kept or its
' lock was not had in time: records that cannot be kept allow nothing, but
' say so, never that the visitor tried too often.
Function visitor_limit_state(kind, limit, take)
  Dim moment, folder, file, lock, started, data, entry, kept, used, state
  ' Seconds since 2000, which a Long holds for decades to come.
  moment = DateDiff("s", #1/1/2000#, Now())
  visitor_limit_state = "busy"
  folder = record_folder("limits")
  If folder = "" Then Exit Function
  ' An IPv6 address holds colons, which no file name may.
  file = folder & "\" & kind & "-" & Replace(Replace(CStr(Request.ServerVariables("REMOTE_ADDR")), ":", "-"), "%", "-") & ".asp"
  Set lock = Nothing
  If take Then
    started = Timer()
    Do
      Set lock = record_take(file & ".lock")
    Loop While lock Is Nothing And record_waiting(started)
    If lock Is Nothing Then Exit Function
  End If
  data = record_read(file)
  If IsNull(data) Then
    If take Then record_let_go lock, file & ".lock"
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
  state = ""
  If used >= limit Then state = "over"
  If state = "" And take Then
    kept = kept & " " & CStr(moment)
    If Not record_write(file, Mid(kept, 2)) Then state = "busy"
  End If
  If take Then record_let_go lock, file & ".lock"
  visitor_limit_state = state
End Function

' Whether the address may, as visitor_limit_state says.
Function visitor_limit(kind, limit, take)
  visitor_limit = (visitor_limit_state(kind, limit, take) = "")
End Function

' How often one visitor address may make this site send mail to an address
' the visitor typed: the moments of the last hour, kept per kind and address
' in the application's state under its lock. Classic ASP can lock no file
' without a component, and not every host gives the site a folder outside
' the web folder it may write to; the application state needs neither and
' is never served. With take False the call only asks; with True it also
' counts one.
Function visitor_limit(kind, limit, take)
  Dim moment, key, entry, fields, k, kept, line, own, used, allowed
  ' Seconds since 2000, which a Long holds for decades to come.
  moment = DateDiff("s", #1/1/2000#, Now())
  key = kind & " " & Request.ServerVariables("REMOTE_ADDR")
  own = key
  kept = ""
  Application.Lock
  For Each entry In Split(CStr(Application("merxly-limits") & ""), vbLf)
    fields = Split(entry, " ")
    If UBound(fields) >= 2 Then
      line = fields(0) & " " & fields(1)
      For k = 2 To UBound(fields)
        If CDbl(fields(k)) > moment - 3600 Then line = line & " " & fields(k)
      Next
      If fields(0) & " " & fields(1) = key Then
        own = line
      ElseIf line <> fields(0) & " " & fields(1) Then
        kept = kept & line & vbLf
      End If
    End If
  Next
  used = UBound(Split(own, " ")) - 1
  ' The answer in a variable of its own: VBScript reads a function's name
  ' inside the function as a call, not as the answer so far.
  allowed = used < limit
  If allowed And take Then own = own & " " & CStr(moment)
  If UBound(Split(own, " ")) >= 2 Then kept = kept & own & vbLf
  Application("merxly-limits") = kept
  Application.Unlock
  visitor_limit = allowed
End Function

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
  ' An IPv6 address holds colons, which no file name may.
  visitor_limit_state = visitor_limit_of(kind, Replace(Replace(CStr(Request.ServerVariables("REMOTE_ADDR")), ":", "-"), "%", "-"), limit, take)
End Function

' The same for the visitor `who` names (letters, digits and dashes).
Function visitor_limit_of(kind, who, limit, take)
  Dim moment, folder, file, lock, started, data, entry, kept, used, state
  ' Seconds since 2000, which a Long holds for decades to come.
  moment = DateDiff("s", #1/1/2000#, Now())
  visitor_limit_of = "busy"
  folder = record_folder("limits")
  If folder = "" Then Exit Function
  file = folder & "\" & kind & "-" & who & ".asp"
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
  visitor_limit_of = state
End Function

' Whether the address may, as visitor_limit_state says.
Function visitor_limit(kind, limit, take)
  visitor_limit = (visitor_limit_state(kind, limit, take) = "")
End Function

' Coupon guesses are limited where they come from: ten unknown codes an hour
' stop the cart that made them (named by its order key; a request that names
' none counts as its address's one cart without a key), so that one
' shopper's guesses never refuse another's good coupon at the same address
' - a household, an office, a proxy - and an address is stopped only by a
' flood of guesses that no such crowd sends. With unknown the code is
' counted as a guess; a known code only asks. With flood False the
' address's flood is not asked: an order that names a known code is refused
' for its own cart's guesses only. As visitor_limit_state says.
Function coupon_tries_state(cart, unknown, flood)
  Dim named, state
  Set named = New RegExp
  named.Pattern = "^[0-9a-f]{32}$"
  If named.Test(cart) Then
    state = visitor_limit_of("coupon", "cart-" & cart, 10, unknown)
  Else
    state = visitor_limit_state("coupon", 10, unknown)
  End If
  If state = "" And flood Then state = visitor_limit_state("coupon-flood", 500, unknown)
  coupon_tries_state = state
End Function

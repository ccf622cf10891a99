' The server's own count of the order. The browser's cart holds prices,
' shipping and coupons where a shopper can change them; here the order is
' rebuilt from the posted item numbers and quantities alone, priced from the
' price book the publish wrote and counted by the same rules as the cart
' pages. An order whose total differs is not mailed. Nothing in this block
' may hold the two characters that close a script block, not even a comment.
Dim pb_fso, pb_book, pb_items, pb_methods, pb_folder, pb_root, pb_source, pb_check
Dim pb_cost(), pb_ship(), pb_qty(), order_d(), order_c(), order_q()
Dim pb_k, pb_name, pb_quantity, pb_entry, pb_lines, pb_refused, pb_strangers, pb_shown, pb_line_cost
Dim pb_total, pb_fee, pb_discount, pb_coupon, pb_method, pb_shipping, pb_tax
Dim order_total, order_shiptotal, order_saletotal, order_pftotal, order_pdiscount
Dim order_ship_type, order_mail_lines, pb_rules, pb_chosen, pb_placed

' Cents as the cart pages round them (half a cent up), not as VBScript's
' Round does (half to even): both must land on the same cent.
Function pb_round(amount)
  pb_round = Int(amount * 100 + 0.5) / 100
End Function

' The digits of a whole number, with no grouping and no exponent.
Function pb_digits(value)
  Dim rest, digit, result
  rest = Int(value)
  result = ""
  Do
    digit = rest - Int(rest / 10) * 10
    result = Chr(48 + digit) & result
    rest = Int(rest / 10)
  Loop While rest >= 1
  pb_digits = result
End Function

' An amount with two decimals and a point, whatever the server's locale.
Function pb_money(amount)
  Dim cents, whole, sign
  cents = Int(amount * 100 + 0.5)
  sign = ""
  If cents < 0 Then
    sign = "-"
    cents = -cents
  End If
  whole = Int(cents / 100)
  pb_money = sign & pb_digits(whole) & "." & Right("0" & pb_digits(cents - whole * 100), 2)
End Function

Function pb_matches(pattern, value)
  Dim re
  Set re = New RegExp
  re.Pattern = pattern
  pb_matches = re.Test(value)
End Function

' Trimmed of what PHP's trim() takes away: spaces, tabs, line breaks,
' NUL and vertical tabs.
Function pb_trim(value)
  Dim re
  Set re = New RegExp
  re.Pattern = "^[ \t\n\r\x00\x0B]+|[ \t\n\r\x00\x0B]+$"
  re.Global = True
  pb_trim = re.Replace(value, "")
End Function

' A posted field as text: empty when it was not posted. No field the
' count reads is longer than a few dozen characters when a page posts it;
' cut at a thousand, a huge one cannot keep VBScript's string loops and
' regular expressions busy.
Function pb_posted(name)
  pb_posted = Left(CStr(Request.Form(name) & ""), 1000)
End Function

' A whole number of at most a few digits, read digit by digit.
Function pb_whole(digits)
  Dim k, result
  result = 0
  For k = 1 To Len(digits)
    If result < 100000 Then result = result * 10 + (AscW(Mid(digits, k, 1)) - 48)
  Next
  pb_whole = result
End Function

' The number a text starts with, as PHP reads one into a float: 0 when it
' starts with none. Read digit by digit, so no locale decides what the point
' means; up to fifteen digits it lands on the same double as PHP.
Function pb_leading(value)
  Dim re, found, mantissa, k, c, result, scale, digits, afterPoint, power
  pb_leading = 0
  Set re = New RegExp
  re.Pattern = "^\s*([+-]?)([0-9]+\.?[0-9]*|\.[0-9]+)([eE]([+-]?)([0-9]+))?"
  Set found = re.Execute(value)
  If found.Count = 0 Then Exit Function
  mantissa = found(0).SubMatches(1)
  result = 0
  scale = 0
  digits = 0
  afterPoint = False
  For k = 1 To Len(mantissa)
    c = Mid(mantissa, k, 1)
    If c = "." Then
      afterPoint = True
    ElseIf digits < 17 Then
      result = result * 10 + (AscW(c) - 48)
      If result > 0 Then digits = digits + 1
      If afterPoint Then scale = scale - 1
    ElseIf Not afterPoint Then
      scale = scale + 1
    End If
  Next
  If found(0).SubMatches(4) <> "" Then
    power = pb_whole(found(0).SubMatches(4))
    If found(0).SubMatches(3) = "-" Then power = -power
    scale = scale + power
  End If
  If result = 0 Or scale < -340 Then
    result = 0
  ElseIf scale + digits > 308 Then
    result = 1.79E+308
  ElseIf scale >= 0 Then
    result = result * 10 ^ scale
  ElseIf scale >= -300 Then
    result = result / 10 ^ (-scale)
  Else
    result = result / 10 ^ 300 / 10 ^ (-scale - 300)
  End If
  If found(0).SubMatches(0) = "-" Then result = -result
  pb_leading = result
End Function

' A whole text that PHP calls numeric.
Function pb_is_number(value)
  pb_is_number = pb_matches("^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?\s*$", value)
End Function

' A character by its code point, above the first plane as a surrogate pair.
Function pb_chr(code)
  If code < 65536 Then
    pb_chr = ChrW(code)
  Else
    pb_chr = ChrW(55296 + Int((code - 65536) / 1024)) & ChrW(56320 + ((code - 65536) And 1023))
  End If
End Function

' The coupon code as the page encoded it (encodeURIComponent): each
' percent-escape a byte of UTF-8, a plus sign a plus sign.
Function pb_url_decoded(value)
  Dim k, b, result, code, need
  result = ""
  code = 0
  need = 0
  k = 1
  Do While k <= Len(value)
    b = -1
    If Mid(value, k, 1) = "%" Then
      If pb_matches("^[0-9A-Fa-f]{2}$", Mid(value, k + 1, 2)) Then b = CLng("&H" & Mid(value, k + 1, 2))
    End If
    If b < 0 Then
      result = result & Mid(value, k, 1)
      need = 0
      k = k + 1
    Else
      k = k + 3
      If b < 128 Then
        result = result & ChrW(b)
        need = 0
      ElseIf b >= 240 Then
        code = b And 7
        need = 3
      ElseIf b >= 224 Then
        code = b And 15
        need = 2
      ElseIf b >= 192 Then
        code = b And 31
        need = 1
      ElseIf need > 0 Then
        code = code * 64 + (b And 63)
        need = need - 1
        If need = 0 Then result = result & pb_chr(code)
      End If
    End If
  Loop
  pb_url_decoded = result
End Function

' A text file read as UTF-8, or Null when it cannot be read. Where the
' server's stream opens a file for itself alone, a file that is there but
' held by another script's read is read again until it is free, for a few
' seconds, as the records are.
Function pb_read_text(file)
  Dim stream, started, done
  pb_read_text = Null
  started = Timer()
  On Error Resume Next
  Do
    Err.Clear
    Set stream = Server.CreateObject("ADODB.Stream")
    stream.Type = 2
    stream.Charset = "utf-8"
    stream.Open
    stream.LoadFromFile file
    done = (Err.Number = 0)
    If done Then pb_read_text = stream.ReadText(-1)
    stream.Close
    If done Then Exit Do
    Err.Clear
  Loop While pb_fso.FileExists(file) And record_waiting(started)
  Err.Clear
  On Error GoTo 0
End Function

' The statements of the price book: what lies inside its script block.
Function pb_script_of(source)
  Dim first, last
  pb_script_of = ""
  first = InStr(source, "<" & "%")
  last = InStrRev(source, "%" & ">")
  If first > 0 And last > first Then pb_script_of = Mid(source, first + 2, last - first - 2)
End Function

' A path the coupon window gave as a whole path on the server.
Function pb_absolute(path)
  pb_absolute = pb_matches("^([\\/]|[A-Za-z]:[\\/])", path)
End Function

' Today's date where the day ends last (UTC-12), from the server's clock
' read in UTC, whatever the server's own time zone.
Function pb_last_today()
  Dim clock, moment
  Set clock = Server.CreateObject("WbemScripting.SWbemDateTime")
  clock.SetVarDate Now, True
  moment = DateAdd("h", -12, clock.GetVarDate(False))
  pb_last_today = pb_padded(CStr(Year(moment)), 4) & "-" & pb_padded(CStr(Month(moment)), 2) & "-" & pb_padded(CStr(Day(moment)), 2)
End Function

' The row of the coupon list that names a code, split at its commas, or
' Null when the list holds none (or cannot be read).
Function pb_coupon_listed(code)
  Dim path, file, content, re, row, fields
  pb_coupon_listed = Null
  If Not pb_book("couponsOn") Or code = "" Then Exit Function
  path = CStr(pb_book("couponsPath"))
  If pb_book("couponsBesideSite") Then
    file = pb_root & "\App_Data\coupon.txt"
  ElseIf pb_absolute(path) Then
    file = path
  Else
    file = pb_folder & "\" & path
  End If
  content = pb_read_text(file)
  If IsNull(content) Then Exit Function
  Set re = New RegExp
  re.Pattern = "[\r\n]+"
  re.Global = True
  For Each row In Split(re.Replace(content, vbLf), vbLf)
    fields = Split(pb_trim(row), ",")
    If UBound(fields) >= 3 Then
      If fields(0) = code Then
        pb_coupon_listed = fields
        Exit Function
      End If
    End If
  Next
End Function

' The coupon the order names, as the coupon list holds it today:
' Array(code, type, value), or Null when it names none, an unknown or an
' expired one. A coupon is good through its expiry day wherever the shopper
' is: the cart pages judge the day where the browser is, so the server
' takes it until that day has ended in the last time zone.
Function pb_coupon_of(code)
  Dim fields, dateParts, expiry
  pb_coupon_of = Null
  fields = pb_coupon_listed(code)
  If IsNull(fields) Then Exit Function
  dateParts = Split(pb_trim(fields(3)), "/")
  If UBound(dateParts) <> 2 Then Exit Function
  If Not pb_matches("^[0-9]+$", dateParts(0)) Or Not pb_matches("^[0-9]+$", dateParts(1)) _
    Or Not pb_matches("^[0-9]+$", dateParts(2)) Then Exit Function
  expiry = pb_padded(dateParts(2), 4) & "-" & pb_padded(dateParts(0), 2) & "-" & pb_padded(dateParts(1), 2)
  If pb_last_today() > expiry Then Exit Function
  pb_coupon_of = Array(fields(0), pb_trim(fields(1)), pb_leading(pb_trim(fields(2))))
End Function

' Unknown coupon codes named in orders are coupon guesses like those of the
' coupon check, counted against the order's cart (its order key) and its
' address; past either limit the order is refused, and the shopper is told
' to wait, never that a good code is wrong. A code the list holds is no
' guess, expired or not: an order that names one is refused only where its
' own cart has used its guesses up, never for another cart's guesses.
' Records that cannot be kept just now say the shop is busy, not that the
' shopper tried too often.
Sub pb_coupon_tries()
  Dim code, tries, unknown
  code = pb_url_decoded(pb_posted("coupon"))
  If Not pb_book("couponsOn") Or code = "" Or code = "0" Then Exit Sub
  unknown = IsNull(pb_coupon_listed(code))
  ' An unknown code is counted in the same step that asks the limit, as the
  ' coupon check does.
  tries = coupon_tries_state(pb_posted("order_key"), unknown, unknown)
  If tries = "over" Then
    Response.AddHeader "Retry-After", "3600"
    pb_page "429 Too Many Requests", "No order was placed", "too many coupon tries from this address; try again in an hour", "", True
  ElseIf tries = "busy" Then
    Response.AddHeader "Retry-After", "60"
    pb_page "503 Service Unavailable", "No order was placed", "the shop is busy just now; please try again in a minute", "", True
  End If
End Sub

' Digits without their leading zeros, padded with zeros to a width.
Function pb_padded(digits, width)
  Dim result
  result = digits
  Do While Len(result) > 1 And Left(result, 1) = "0"
    result = Mid(result, 2)
  Loop
  If Len(result) < width Then result = String(width - Len(result), "0") & result
  pb_padded = result
End Function

' The tier an amount or count falls in: each bound is the last value of
' its tier, and the last tier has no upper bound.
Function pb_tier(bounds, measure)
  Dim t
  For t = 0 To UBound(bounds)
    If measure <= bounds(t) Then
      pb_tier = t
      Exit Function
    End If
  Next
  pb_tier = UBound(bounds) + 1
End Function

Function pb_cost_of(method, tier)
  Dim entry, tiers
  entry = pb_methods(method)
  If pb_book("shippingMode") = "flat" Then
    pb_cost_of = CDbl(entry(1))
  Else
    tiers = entry(2)
    pb_cost_of = 0
    If tier <= UBound(tiers) Then pb_cost_of = CDbl(tiers(tier))
  End If
End Function

' The shipping of the chosen method, Array(method, cost), or Null when the
' order names no method the rules know: the shopper's choice is never
' guessed from a cost (pick-up and a paid method may both cost 0).
Function pb_shipping_of(measure, chosen, posted)
  Dim cost, k, fallback, tier
  If pb_book("perItem") Then
    cost = 0
    For k = 0 To UBound(pb_qty)
      If pb_qty(k) > 0 Then cost = cost + pb_ship(k) * pb_qty(k)
    Next
    pb_shipping_of = Array("", cost)
    Exit Function
  End If
  fallback = CDbl(pb_book("default"))
  If fallback = 999 Then fallback = 0
  If pb_book("shippingMode") = "none" Or pb_methods.Count = 0 Then
    If Abs(posted) < 0.005 Then fallback = 0
    pb_shipping_of = Array("", fallback)
    Exit Function
  End If
  tier = pb_tier(pb_book("bounds"), measure)
  If pb_methods.Exists(chosen) Then
    pb_shipping_of = Array(chosen, pb_cost_of(chosen, tier))
  Else
    pb_shipping_of = Null
  End If
End Function

Function pb_listed(value, list)
  Dim entry
  pb_listed = False
  For Each entry In list
    If entry = value Then pb_listed = True
  Next
End Function

' The order counted as the checkout page counts it, into pb_total, pb_fee,
' pb_discount, pb_coupon, pb_method, pb_shipping and pb_tax.
Sub pb_count_order()
  Dim k, quantity, tested, rule, measure, shipped, regions, taxed, coupon_off
  pb_total = 0
  quantity = 0
  For k = 0 To UBound(pb_qty)
    If pb_qty(k) > 0 Then
      pb_total = pb_total + pb_round(pb_cost(k) * pb_qty(k))
      quantity = quantity + pb_qty(k)
    End If
  Next
  pb_fee = 0
  If Not IsNull(pb_book("fee")) And pb_total > 0 Then
    pb_fee = CDbl(pb_book("fee"))
    pb_total = pb_total + pb_fee
  End If
  pb_discount = 0
  For Each rule In pb_book("discountSteps")
    If pb_book("discountMode") = "quantity" Then tested = quantity Else tested = pb_total
    If tested > rule(0) Then
      If rule(1) <> 0 Then pb_discount = pb_total * rule(1) Else pb_discount = rule(2)
    End If
  Next
  If Not (pb_discount > 0) Then pb_discount = 0
  ' A coupon never makes the order dearer: it stands in for the rule only
  ' where it takes off as much or more, and the mail names it only then.
  pb_coupon = pb_coupon_of(pb_url_decoded(pb_posted("coupon")))
  coupon_off = 0
  If Not IsNull(pb_coupon) Then
    If pb_coupon(2) > 0 Then
      If pb_coupon(1) = "1" Then
        coupon_off = pb_coupon(2)
      ElseIf pb_coupon(1) = "2" Then
        coupon_off = pb_total * (pb_coupon(2) / 100)
      End If
    End If
  End If
  If coupon_off > 0 And coupon_off >= pb_discount Then
    pb_discount = coupon_off
  Else
    pb_coupon = Null
  End If
  ' In whole cents, and never more than the order in whole cents: the
  ' total left is never below 0.00.
  pb_discount = pb_round(pb_discount)
  If pb_discount > pb_round(pb_total) Then pb_discount = pb_round(pb_total)
  If pb_discount > 0 Then pb_total = pb_round(pb_total) - pb_discount

  If pb_book("shippingMode") = "count" Then measure = quantity Else measure = pb_total
  shipped = pb_shipping_of(measure, pb_posted("ship_type_name"), pb_leading(pb_posted("shiptotal")))
  If IsNull(shipped) Then pb_refuse
  pb_method = shipped(0)
  pb_shipping = shipped(1)

  pb_tax = 0
  If pb_book("taxOn") Then
    pb_tax = pb_total * (CDbl(pb_book("taxRate")) / 100)
    regions = pb_book("taxRegions")
    ' The region is the shopper's own choice; the page that posts the
    ' order says whether it chose a taxed one by charging tax.
    If IsArray(regions) Then
      If Request.Form("X1").Count > 0 Then
        taxed = pb_listed(pb_posted("X1"), regions)
      Else
        taxed = UBound(regions) >= 0 And pb_leading(pb_posted("saletotal")) > 0
      End If
      If Not taxed Then pb_tax = 0
    End If
    If Not (pb_tax > 0) Then pb_tax = 0
  End If
  If pb_total > 0 Then pb_total = pb_total + (pb_shipping + pb_tax)
End Sub

' A cart line's description as the mail shows it, plain text: the page's
' thumbnail prefix taken off (whatever the picture's name holds), then the
' markup taken out, except that a "<" that opens no tag (not followed by a
' letter, "/" or "!") stays, so no text after it is lost.
Function pb_line_text(value)
  Dim re, text
  Set re = New RegExp
  re.IgnoreCase = True
  re.Pattern = "^<img src=""[^\x00-\x1f]*?/thumbnails/[^/\x00-\x1f]+?\.(?:jpg|jpeg|jpe)""><br>"
  text = re.Replace(value, "")
  re.IgnoreCase = False
  re.Global = True
  re.Pattern = "<!--[\s\S]*?(?:-->|$)"
  text = re.Replace(text, "")
  re.Pattern = "<[A-Za-z/!](?:[^>""']|""[^""]*""|'[^']*')*(?:>|$)"
  pb_line_text = re.Replace(text, "")
End Function

' A unit cost as the shop priced it: in cents, or with every decimal it was
' given when it has more.
Function pb_unit(amount)
  If Abs(amount * 100 - Int(amount * 100 + 0.5)) > 0.00001 Then
    pb_unit = Replace(CStr(amount), ",", ".")
  Else
    pb_unit = pb_money(amount)
  End If
End Function

' The book's line for an item number, Null when it has none. While a
' publish writes the shop's pages the book also holds the lines its pages
' offered before, under the number, ChrW(1) and their count: a line posted
' at the price of one of those is priced as it, so a page not yet written
' again still sells.
' Order forms without shipping per item post none.
Function pb_priced(entry, cost, ship)
  Dim priced
  priced = Abs(CDbl(entry(1)) - pb_leading(cost)) < 0.0000001
  If pb_is_number(ship) Then priced = priced And Abs(CDbl(entry(2)) - pb_leading(ship)) < 0.0000001
  pb_priced = priced
End Function

Function pb_item_of(name, cost, ship)
  Dim k, found
  found = Null
  If pb_items.Exists(name) Then found = pb_items(name)
  If pb_is_number(cost) Then
    k = 1
    If Not IsNull(found) Then
      If pb_priced(found, cost, ship) Then k = 0
    End If
    Do While k > 0
      If Not pb_items.Exists(name & ChrW(1) & CStr(k)) Then Exit Do
      If pb_priced(pb_items(name & ChrW(1) & CStr(k)), cost, ship) Then
        found = pb_items(name & ChrW(1) & CStr(k))
        Exit Do
      End If
      k = k + 1
    Loop
  End If
  pb_item_of = found
End Function

' more: the page's further paragraphs, HTML, or "".
' A line's name as the shop's pages wrote it and as a cart gives it back,
' so the two compare: the cart unescapes a line's text each time it reads
' its cookie, and a browser posts a line break as CR LF, so both are read
' unescaped to the end, each run of blanks one space. A pull-down's line
' ends in its own price (" @ $12.00"), which is the price's to differ, not
' the name's. cost: the line's price as a number, Null when it has none.
Function pb_line_name(value, cost)
  Dim text, before, pass, re, at, found
  text = CStr(value)
  For pass = 1 To 20
    before = text
    text = Unescape(text)
    If text = before Then Exit For
  Next
  Set re = New RegExp
  re.Pattern = "[ \t\n\r\x0B\x0C]+"
  re.Global = True
  text = pb_trim(re.Replace(text, " "))
  at = InStrRev(text, " @ ")
  If at > 0 And Not IsNull(cost) Then
    re.Global = False
    re.Pattern = "-?[0-9]+(\.[0-9]*)?$"
    Set found = re.Execute(Mid(text, at + 3))
    If found.Count > 0 Then
      If Abs(pb_leading(found(0).Value) - cost) < 0.0000001 Then text = pb_trim(Left(text, at - 1))
    End If
  End If
  pb_line_name = text
End Function

' Whether a posted line under an item number the book holds is none of the
' lines the book holds under it, neither by its name nor by its price: the
' line of another shop whose cart shares this shop's cookie (two shops on
' one host), not this shop's line at a price changed since it went into the
' cart, nor a product renamed since.
Function pb_foreign(name, description, cost)
  Dim k, key, entry, posted, price, held
  pb_foreign = False
  held = False
  ' A line that posts no name or no price differs in neither.
  If Not pb_is_number(cost) Then Exit Function
  price = pb_leading(cost)
  posted = pb_line_name(description, price)
  If posted = "" Then Exit Function
  For k = 0 To 100000
    key = name
    If k > 0 Then key = name & ChrW(1) & CStr(k)
    If pb_items.Exists(key) Then
      entry = pb_items(key)
      If Abs(CDbl(entry(1)) - price) < 0.0000001 Then Exit Function
      If pb_line_name(entry(0), CDbl(entry(1))) = posted Then Exit Function
      held = True
    ElseIf k > 0 Then
      Exit For
    End If
  Next
  pb_foreign = held
End Function

Sub pb_page(status, title, message, more, withCart)
  Dim cart, page
  cart = ""
  If withCart Then
    For Each page In Array("viewcart.php", "viewcart.html", "viewcart.htm")
      If cart = "" Then
        If pb_fso.FileExists(pb_folder & "\" & page) Then cart = page
      End If
    Next
  End If
  Response.Clear
  Response.Status = status
  Response.ContentType = "text/html"
  Response.Charset = "utf-8"
  Response.Write "<!DOCTYPE html>" & vbLf & "<html lang=""en""><head><meta charset=""UTF-8""><title>" & title & "</title></head><body>" & vbLf
  Response.Write "<h1>" & title & "</h1>" & vbLf
  Response.Write "<p>" & message & "</p>" & vbLf
  If more <> "" Then Response.Write more & vbLf
  If cart <> "" Then Response.Write "<p><a href=""" & Server.HTMLEncode(cart) & """>Back to your cart</a></p>" & vbLf
  Response.Write "</body></html>" & vbLf
  Response.End
End Sub

Sub pb_refuse()
  pb_refuse_naming ""
End Sub

' The refusal that names the lines this shop does not sell ("" for none).
Sub pb_refuse_naming(strangers)
  Dim more
  more = ""
  If strangers <> "" Then more = "<p class=""OrderNotSoldHere"">These lines of your cart are not sold in this shop: " & Server.HTMLEncode(strangers) & ".</p>"
  pb_page "409 Conflict", "Your cart changed", "The prices or the lines of your cart are not those of the shop any more, so nothing was ordered or charged. Please look at your cart again and place the order from there.", more, True
End Sub

' The book beside this script, or in the site's root folder above it. A
' script without its book cannot price an order, so it takes none.
Set pb_fso = Server.CreateObject("Scripting.FileSystemObject")
Set pb_book = Server.CreateObject("Scripting.Dictionary")
Set pb_items = Server.CreateObject("Scripting.Dictionary")
Set pb_methods = Server.CreateObject("Scripting.Dictionary")
pb_folder = Server.MapPath(".")
pb_root = ""
For Each pb_k In Array(pb_folder, pb_fso.GetParentFolderName(pb_folder))
  If pb_root = "" And pb_k <> "" Then
    pb_source = pb_read_text(pb_k & "\price-book.asp")
    If Not IsNull(pb_source) Then
      If pb_script_of(pb_source) <> "" Then pb_root = pb_k
    End If
  End If
Next
If pb_root = "" Then
  pb_page "503 Service Unavailable", "No order was placed", "The shop cannot price orders at the moment: its price list is missing on the server. Please try again later.", "", False
End If
ExecuteGlobal pb_script_of(pb_source)
price_book_fill pb_book, pb_items, pb_methods

' While a publish puts a category in place, the book holds the category's
' old lines and rules and its new ones, since the swap and the book's
' writes cannot be one step; the category's own record, which moves with
' its pages, names the edition they are, so the book takes the old lines
' and rules alone until the new pages are in place and the new ones alone
' from then on. A record that cannot be read leaves the book taking both.
' The book names the category's items ("narrow:" and the number): the
' earlier lines of another category, whose pages offer two figures side by
' side, stay taken. A book of an older release names none, and every
' earlier line is the category's.
pb_swap = "swap"
If pb_book.Exists("narrowFolder") Then pb_swap = "narrow"
If pb_book.Exists(pb_swap & "Folder") Then
  pb_source = pb_read_text(pb_root & "\" & pb_book(pb_swap & "Folder") & "\.merxly-cart-lines")
  If Not IsNull(pb_source) Then
    pb_placed = InStr(pb_source, """edition"":""" & pb_book(pb_swap & "Edition") & """") > 0
    For Each pb_k In pb_items.Keys
      If InStr(pb_k, ChrW(1)) > 0 Then
        pb_name = Left(pb_k, InStr(pb_k, ChrW(1)) - 1)
        If pb_swap = "swap" Or pb_book.Exists("narrow:" & pb_name) Then
          If Not pb_placed And Mid(pb_k, InStr(pb_k, ChrW(1)) + 1) = "1" Then pb_items(pb_name) = pb_items(pb_k)
          pb_items.Remove pb_k
        End If
      End If
    Next
    pb_k = "rules:" & pb_book(pb_swap & "Folder")
    If pb_book.Exists(pb_k) Then
      pb_rules = pb_book(pb_k)
      If pb_placed Then pb_book(pb_k) = Array(pb_rules(UBound(pb_rules))) Else pb_book(pb_k) = Array(pb_rules(0))
    End If
  End If
End If

' The money rules of the order form that posted the order. While a publish
' writes the shop's categories one after another, and after one stopped
' part-way, each category sells by the rules its pages on disk were made
' with: its order form names them, and the book takes only a name it holds
' for the category of this script; a form that names none of them is
' counted by the category's first.
pb_k = Replace(pb_folder, "/", "\")
pb_k = "rules:" & Mid(pb_k, InStrRev(pb_k, "\") + 1)
If pb_book.Exists(pb_k) Then
  pb_rules = pb_book(pb_k)
  pb_chosen = pb_rules(0)
  For Each pb_name In pb_rules
    If pb_name = pb_posted("rules") Then pb_chosen = pb_name
  Next
  Set pb_methods = Server.CreateObject("Scripting.Dictionary")
  price_book_rules pb_book, pb_methods, pb_chosen
End If

' The posted lines priced from the book. A line that is not the shop's (an
' unknown item number; an ad-hoc line, whose signature classic ASP cannot
' check; a quantity that is not a whole number from 1 to 9999) refuses
' the order. Lines this shop does not sell (an item number it lacks, or
' one whose line it holds neither by its name nor by its price) are named
' before anything is counted: a total the shopper never saw would tell
' them nothing.
If j < 0 Then pb_refuse
ReDim pb_cost(j), pb_ship(j), pb_qty(j), order_d(j), order_c(j), order_q(j)
Set pb_check = New RegExp
pb_check.Pattern = "^[1-9][0-9]{0,3}$"
pb_lines = 0
pb_refused = False
pb_strangers = ""
For pb_k = 0 To j
  pb_qty(pb_k) = 0
  pb_name = pb_posted("n[" & CStr(pb_k) & "]")
  If pb_name <> "" Then
    pb_line_cost = pb_posted("c[" & CStr(pb_k) & "]")
    pb_entry = pb_item_of(pb_name, pb_line_cost, pb_posted("s[" & CStr(pb_k) & "]"))
    If IsNull(pb_entry) Or pb_foreign(pb_name, pb_posted("d[" & CStr(pb_k) & "]"), pb_line_cost) Then
      pb_shown = pb_trim(pb_line_text(pb_posted("d[" & CStr(pb_k) & "]")))
      If pb_shown = "" Then pb_shown = pb_name
      If pb_strangers <> "" Then pb_strangers = pb_strangers & "; "
      pb_strangers = pb_strangers & pb_shown
    End If
    pb_quantity = pb_posted("q[" & CStr(pb_k) & "]")
    If Not pb_check.Test(pb_quantity) Then
      pb_refused = True
    Else
      If IsNull(pb_entry) Then
        pb_refused = True
      Else
        pb_cost(pb_k) = CDbl(pb_entry(1))
        pb_ship(pb_k) = CDbl(pb_entry(2))
        pb_qty(pb_k) = pb_whole(pb_quantity)
        order_d(pb_k) = pb_line_text(pb_entry(0))
        pb_lines = pb_lines + 1
      End If
    End If
  End If
Next
If pb_strangers <> "" Then pb_refuse_naming pb_strangers
If pb_refused Or pb_lines = 0 Then pb_refuse

pb_coupon_tries
pb_count_order
pb_source = pb_trim(pb_posted("total"))
If Not pb_is_number(pb_source) Then pb_refuse
If Abs(pb_leading(pb_source) - pb_round(pb_total)) > 0.0101 Then pb_refuse

' The server's figures, which the order mail shows.
For pb_k = 0 To j
  If pb_qty(pb_k) > 0 Then
    order_c(pb_k) = pb_unit(pb_cost(pb_k))
    order_q(pb_k) = CStr(pb_qty(pb_k))
  End If
Next
order_total = pb_money(pb_total)
' An order all taken off ships and is taxed at nothing, as its total says.
order_shiptotal = pb_money(pb_shipping)
order_saletotal = pb_money(pb_tax)
If Not (pb_total > 0) Then
  order_shiptotal = "0.00"
  order_saletotal = "0.00"
End If
order_pftotal = pb_money(pb_fee)
order_pdiscount = pb_money(pb_discount)
order_ship_type = ""
If pb_method <> "" Then
  pb_entry = pb_methods(pb_method)
  order_ship_type = pb_entry(0)
End If
order_mail_lines = ""
If pb_discount > 0 Then order_mail_lines = order_mail_lines & "Discount= " & order_pdiscount & vbCrLf
If Not IsNull(pb_coupon) Then order_mail_lines = order_mail_lines & "Coupon= " & pb_coupon(0) & vbCrLf

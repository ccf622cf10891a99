my_body = my_body +"Credit Card Number      = XXXXXXXXXXXX" + Right(order_card_digits(CStr(request.form("CCnumber"))), 4) + Chr(13) + Chr(10)
my_body = my_body +"Credit Card Expire Date = " + order_posted("CCDate") + Chr(13) + Chr(10)

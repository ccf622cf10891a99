my_body = my_body +"Sales Tax Total    = " + order_saletotal+ Chr(13) + Chr(10)

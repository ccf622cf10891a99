my_body = my_body +"Process Fee    = " + order_pftotal+ Chr(13) + Chr(10)

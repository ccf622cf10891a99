my_body = my_body +"@@label:vb@@" + order_posted("@@field:vb@@") + Chr(13) + Chr(10)

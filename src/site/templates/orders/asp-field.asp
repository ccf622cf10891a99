my_body = my_body +"@@label:vb@@" + request.form("@@field:vb@@") + Chr(13) + Chr(10)

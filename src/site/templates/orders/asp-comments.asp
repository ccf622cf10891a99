my_body = my_body +"****************************************************************"+ Chr(13) + Chr(10)
my_body = my_body + "The Users Comment were:"+ Chr(13) + Chr(10)
my_body = my_body +  order_posted("theComments")+ Chr(13) + Chr(10)

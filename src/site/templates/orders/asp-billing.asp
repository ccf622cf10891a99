my_body = my_body +"****************************************************************"+ Chr(13) + Chr(10)
my_body = my_body + "Billing Information"+ Chr(13) + Chr(10)
my_body = my_body + "****************************************************************"+ Chr(13) + Chr(10)
@@fields:fragment@@@@shopperCopy:fragment@@@@card:fragment@@
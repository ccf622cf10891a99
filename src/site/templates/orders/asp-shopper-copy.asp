order_copy_to = order_posted("BEmail")
order_check.Pattern = "^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+$"
If Len(order_copy_to) <= 254 And order_check.Test(order_copy_to) Then
order_copy_body = my_body@@footer:fragment@@
Else
order_copy_to = ""
End If

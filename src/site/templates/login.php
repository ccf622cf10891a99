<?php 
session_cache_expire(30);
session_start();
  
$myPassword = '@@password:php@@';   //place your password here
///////////////////////////////////////////////// 
if (($_SESSION['password'] ?? '') === '') {$_SESSION['password'] = $_POST['password'] ?? '';}
if (!is_string($_SESSION['password']) || !hash_equals($myPassword, $_SESSION['password'])){
unset($_SESSION['password']); 
echo " <form method='post' action=''>
<table align=center border = 1 cellspacing='2' cellpadding='2'><tr><td  bgcolor='#CCCCCC'>Enter your password: </td></tr><tr><td> 
<input type='password' name='password'>&nbsp;<input type='submit'>
</td></tr></table></form>";
     exit();
     }
?> 

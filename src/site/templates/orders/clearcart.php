<?php 
setcookie('@@cookieName:php@@','',time()-1,'/');
header('Location: ' . '@@target:php@@');
?>

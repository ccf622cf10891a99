<?php 
 if(($status[0] ?? '') == "Approved"){
echo '<meta http-equiv="refresh" content="4;URL=' . htmlspecialchars($thanks_onward, ENT_QUOTES) . '">';} ?>

<?php exit; ?>
transaction=10
ordernum=1

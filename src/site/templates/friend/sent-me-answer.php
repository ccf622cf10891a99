<br>
<?php if ($mxSent) { ?>
<p align="center"><br><br><?php echo mxh($sname); ?> 
 <?php echo $mxText; ?>
<BR><a href="<?php echo mxh($link); ?>">  <?php echo mxh($link); ?> </a> 
<?php } elseif ($mxFrom === '') { ?>
<p align="center">This shop cannot send e-mail: its sender address is not set. No message was sent.</p>
<?php } elseif ($mxAccepted) { ?>
<p align="center">Too many messages were sent from your address; no message was sent. Please try again later.</p>
<?php } else { ?>
<p align="center">The recipient's e-mail address was not accepted; no message was sent.</p>
<?php } ?>

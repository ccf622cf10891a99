@@text:markup@@<a href="<?php echo htmlspecialchars($thanks_onward, ENT_QUOTES); ?>">@@linkText:markup@@</a>

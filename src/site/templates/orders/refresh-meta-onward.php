<meta http-equiv="refresh" content="@@seconds:attr@@;URL=<?php echo htmlspecialchars($thanks_onward, ENT_QUOTES); ?>">

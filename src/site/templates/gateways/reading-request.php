<?php
@@postedText:fragment@@?>
@@page:fragment@@
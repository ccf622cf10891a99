<?php
@@records:fragment@@@@keys:fragment@@
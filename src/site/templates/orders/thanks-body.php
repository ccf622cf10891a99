<p align="center"><?php 
@@shopperText:fragment@@$my_body1 = "";
@@order:fragment@@
<p align="center"><?php 

$handle = printer_open();
printer_write($handle,$my_body);
printer_close($handle);

  @@cookieName:js@@ = document.cookie;

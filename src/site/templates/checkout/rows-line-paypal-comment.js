   whattowritepp += "<input type=\"hidden\" name=\"comments_" + k + "\" value=\"" + cartAttr(comments[i]) + "\">";

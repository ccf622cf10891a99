<P><TABLE width="100%" border="0" cellspacing="8" cellpadding="0">
<TR>
<TD align="right" width="40%" height="30">
<b>@@recipientName:markup@@</b>
</TD>
<TD align="left">
<input type="text" name="rname" size="20" maxlength="40" value=""><br>
<input type="hidden" name="itemImg" value="<?php echo $img; ?>">
<input type="hidden" name="itemDesc" value="<?php echo $desc; ?>">
<?php if (posted_text('HTTP_REFERER', $_SERVER) !== '') { ?>
<input type="hidden" name="itemName" value="<?php echo mxh(posted_text('HTTP_REFERER', $_SERVER)); ?>">
<?php } else { ?>
<input type="hidden" name="itemName" value="">
<script language="JavaScript">document.forms[0].itemName.value = document.referrer;</script>
<?php } ?>
</TD> </TR>
<TR>
<TD align="right">
<b>@@recipientEmail:markup@@</b><br>
</TD>
<TD align="left" width="66%" valign="top">
<input type="text" name="remail" size="20" maxlength="40" value=""><br>
</TD> </TR>
<TR>
<TD align="right">
<b>@@yourName:markup@@</b><br>
</TD>
<TD align="left" width="66%" valign="top">
<input type="text" name="sname" size="20" maxlength="40" value=""><br>
</TD> </TR>
<TR valign="top">
<TD align="right" width="40%" height="30">
<b>@@yourEmail:markup@@</b><br>
</TD>
<TD align="left" width="66%" valign="top">
<input type="text" name="semail" size="20" maxlength="40" value=""><br>
</TD> </TR>
<TR valign="top">
<TD align="right" width="40%" height="30">
<b>@@personalMessage:markup@@</b><br>
</TD>
<TD align="left" width="66%" valign="top">
<textarea name="optmsg" cols="30" rows="7" wrap="virtual">@@personalMessage:html@@</textarea>
<br>
<input type="submit" value="@@sendButton:attr@@">
</FORM>
</table> 
</td>
</tr>
<tr>
<td align="center">
<?php if ($img !== '') { ?><img src="../images/<?php echo $img; ?>" alt="<?php echo $desc; ?>"><?php } ?>
</td>
</tr>
</table> 

$desc = mxh(posted_text('desc', $_GET)); $img = mxh(posted_text('img', $_GET)); ?>
<table align="center">
<tr align="center">
<td align="center">
<?php echo $desc; ?>
</td>
</tr>
</table>

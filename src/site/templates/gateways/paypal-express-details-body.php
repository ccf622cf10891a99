</head>
<body>
   
	<form action="DoExpressCheckoutPayment.php" method="post">
	<input type="hidden" name="order_key" value="<?php echo htmlspecialchars($order_key, ENT_QUOTES); ?>">
	 <center>
           <table class="api">
            <tr>
                <td class="field">
                    Order Total:</td>
                <td>
                  <?php echo htmlspecialchars($_SESSION['currCodeType'], ENT_QUOTES); ?> <?php echo htmlspecialchars($_SESSION['paymentAmount'], ENT_QUOTES); ?></td>
            </tr>
			<tr>
			    <td colspan="2" class="header">
			           Shipping Address:
				 </td>
			</tr>
            <tr>
                <td class="field">
                    Street 1:</td>
                <td>
                   <?php echo htmlspecialchars($resArray['SHIPTOSTREET'] ?? '', ENT_QUOTES); ?></td>

            </tr>
            <tr>
                <td class="field">
                    Street 2:</td>
                <td><?php echo htmlspecialchars($resArray['SHIPTOSTREET2'] ?? '', ENT_QUOTES); ?>
                </td>
            </tr>
            <tr>
                <td class="field">
                    City:</td>
                <td>
                    <?php echo htmlspecialchars($resArray['SHIPTOCITY'] ?? '', ENT_QUOTES); ?></td>
            </tr>
            <tr>
                <td class="field">
                    State:</td>
                <td>
                    <?php echo htmlspecialchars($resArray['SHIPTOSTATE'] ?? '', ENT_QUOTES); ?></td>
            </tr>
            <tr>
                <td class="field">
                    Postal code:</td>
                <td>
                    <?php echo htmlspecialchars($resArray['SHIPTOZIP'] ?? '', ENT_QUOTES); ?></td>
            </tr>
            <tr>
                <td class="field">
                    Country:</td>
                <td>
                     <?php echo htmlspecialchars($resArray['SHIPTOCOUNTRYNAME'] ?? '', ENT_QUOTES); ?></td>
            </tr>
            <tr>
                <td colspan="2" class="header">
                     <input type="submit" value="Pay" />
                </td>
            </tr>
        </table>
    </center>
    </form>
</body>
</html>

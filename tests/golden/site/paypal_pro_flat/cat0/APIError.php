<?php
  if (session_status() !== PHP_SESSION_ACTIVE) session_start();
  $resArray=$_SESSION['reshash'] ?? array();
  if (!is_array($resArray)) $resArray = array();
  /* Everything shown came from outside: shown as text. */
  $shown = function ($value) { return htmlspecialchars(is_scalar($value) ? (string) $value : '', ENT_QUOTES); };
  ?>
  
  <html>
  <head>
  <title>PayPal PHP API Response</title>
  </head>
  
  <body alink=#0000FF vlink=#0000FF>
  
  <center>
  
  <table width="700">
  <tr>
  <td colspan="2" class="header">The PayPal API has returned an error!</td>
  </tr>
  
  <?php  //it will print if any URL errors
  // A call that failed (no answer, a reset, an HTTP error, a reply that is
  // no answer at all) charged nothing. The checkout is kept, so the same
  // PayPal token may be tried again from its review page.
  if(isset($_SESSION['curl_error_no']) || (string) ($resArray['ACK'] ?? '') === '') {
    $errorCode= $_SESSION['curl_error_no'] ?? '' ;
    $errorMessage=$_SESSION['curl_error_msg'] ?? '' ;
    unset($_SESSION['curl_error_no'], $_SESSION['curl_error_msg']);
    ?>
    
    
    <tr>
    <td colspan="2"><?php echo '<p class="PaymentUnconfirmed">The payment could not be completed and the card was not charged: the payment service did not give its answer. No order was placed. Please try again in a few minutes.</p>'; ?></td>
    </tr>
    <tr>
    <td>Error Number:</td>
    <td><?= $shown($errorCode) ?></td>
    </tr>
    <tr>
    <td>Error Message:</td>
    <td><?= $shown($errorMessage) ?></td>
    </tr>
    
    <?php } else {
    
    /* If there is no URL Errors, Construct the HTML page with
    Response Error parameters.
    */
    ?>
    
    <tr>
    <td>Ack:</td>
    <td><?= $shown($resArray['ACK'] ?? '') ?></td>
    </tr>
    <tr>
    <td>Correlation ID:</td>
    <td><?= $shown($resArray['CORRELATIONID'] ?? '') ?></td>
    </tr>
    <tr>
    <td>Version:</td>
    <td><?= $shown($resArray['VERSION'] ?? '')?></td>
    </tr>
    <?php
    $count=0;
    while (isset($resArray["L_SHORTMESSAGE".$count])) {
      $errorCode    = $resArray["L_ERRORCODE".$count] ?? '';
      $shortMessage = $resArray["L_SHORTMESSAGE".$count];
      $longMessage  = $resArray["L_LONGMESSAGE".$count] ?? '';
      $count=$count+1;
      ?>
      <tr>
      <td>Error Number:</td>
      <td><?= $shown($errorCode) ?></td>
      </tr>
      <tr>
      <td>Short Message:</td>
      <td><?= $shown($shortMessage) ?></td>
      </tr>
      <tr>
      <td>Long Message:</td>
      <td><?= $shown($longMessage) ?></td>
      </tr>
      
      <?php }//end while
      }// end else
      ?>
      </table>
      </center>
      <br>
      <a class="home"  id="CallsLink" href="index.html"><font color=blue><B>Home</B></font></a>
      </body>
      </html>
<?php


require_once __DIR__ . '/CallerService.php';
require_once __DIR__ . '/constants.php';

if (session_status() !== PHP_SESSION_ACTIVE) session_start();


$token = posted_text('token', $_REQUEST);
if($token === '') {

		   $serverName = $_SERVER['SERVER_NAME'] ?? '';
		   $serverPort = $_SERVER['SERVER_PORT'] ?? '';
		   $url=dirname('http://'.$serverName.':'.$serverPort.($_SERVER['REQUEST_URI'] ?? '/'));

		   $paymentAmount=posted_text('paymentAmount', $_REQUEST);
		   $currencyCodeType=posted_text('currencyCodeType', $_REQUEST);
		   $paymentType=posted_text('paymentType', $_REQUEST);
		 

		   
		   $returnURL =urlencode($url.'/ReviewOrder.php?currencyCodeType='.urlencode($currencyCodeType).'&paymentType='.urlencode($paymentType).'&paymentAmount='.urlencode($paymentAmount));
		   $cancelURL =urlencode($url.'/index.html?paymentType='.urlencode($paymentType));

		  
		   $nvpstr="&Amt=".urlencode(paypal_amount($paymentAmount))."&PAYMENTACTION=".urlencode($paymentType)."&ReturnUrl=".$returnURL."&CANCELURL=".$cancelURL."&CURRENCYCODE=".urlencode($currencyCodeType);

		   $resArray=hash_call("SetExpressCheckout",$nvpstr);
		   $_SESSION['reshash']=$resArray;

		   $ack = strtoupper($resArray["ACK"] ?? '');

		   if($ack=="SUCCESS"){
					// the shopper logs in at PayPal and agrees to pay
					$token = urldecode($resArray["TOKEN"] ?? '');
					$payPalURL = PAYPAL_URL.$token;
					header("Location: ".$payPalURL);
					exit;
				  } else  {
					 //Redirecting to APIError.php to display errors. 
						$location = "APIError.php";
						header("Location: $location");
						exit;
					}
} else {

		   $token =urlencode( $token);

		   $nvpstr="&TOKEN=".$token;

		   $resArray=hash_call("GetExpressCheckoutDetails",$nvpstr);
		   $_SESSION['reshash']=$resArray;
		   $ack = strtoupper($resArray["ACK"] ?? '');

		   if($ack=="SUCCESS"){			
					require_once __DIR__ . '/GetExpressCheckoutDetails.php';				 
			  } else  {
				//Redirecting to APIError.php to display errors. 
				$location = "APIError.php";
				header("Location: $location");
				exit;
			  }
}
?>

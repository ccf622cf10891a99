die('This shop cannot take card orders yet: its Payflow Link address is not set. No order was placed and no card was charged.');

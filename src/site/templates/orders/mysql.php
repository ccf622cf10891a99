$hostname_local = '@@host:php@@';
$database_local = '@@database:php@@';
$username_local = '@@user:php@@';
$password_local = '@@password:php@@';
$my_body = '';
try {
    mysqli_report(MYSQLI_REPORT_ERROR | MYSQLI_REPORT_STRICT);
    // "host:port" and "host:/socket" as the old MySQL functions read them.
    $mysql_host = $hostname_local;
    $mysql_port = null;
    $mysql_socket = null;
    if (preg_match('~^(.*):(\d+)$~', $hostname_local, $mysql_parts)) {
        $mysql_host = $mysql_parts[1];
        $mysql_port = (int) $mysql_parts[2];
    } elseif (preg_match('~^(.*):(/.*)$~', $hostname_local, $mysql_parts)) {
        $mysql_host = $mysql_parts[1];
        $mysql_socket = $mysql_parts[2];
    }
    $local = mysqli_connect('p:' . $mysql_host, $username_local, $password_local, $database_local, $mysql_port, $mysql_socket);
    mysqli_set_charset($local, 'utf8mb4');
    $bname = posted_text('BName');
    $bstreet = posted_text('BStreet');
    $id1 = 0;
    $sql = mysqli_prepare($local, 'SELECT id FROM customers WHERE bname = ? AND baddress = ? LIMIT 1');
    mysqli_stmt_bind_param($sql, 'ss', $bname, $bstreet);
    mysqli_stmt_execute($sql);
    mysqli_stmt_bind_result($sql, $id1);
    if (!mysqli_stmt_fetch($sql)) {
        $id1 = 0;
    }
    mysqli_stmt_close($sql);
    if ($id1 <= 0) {
        $customer = [];
        foreach (['BName', 'BStreet', 'BCity', 'BState', 'BZip', 'BCountry', 'BPhone', 'BFax', 'BEmail',
                  'Name', 'Street', 'City', 'State', 'Zip', 'Country', 'Phone', 'Fax'] as $field) {
            $customer[] = posted_text($field);
        }
        $sql = mysqli_prepare($local, 'INSERT INTO customers (bname, baddress, bcity, bstate, bzip, bcountry, bphone, bfax, bemail, '
            . 'sname, saddress, scity, sstate, szip, scountry, sphone, sfax) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)');
        mysqli_stmt_bind_param($sql, str_repeat('s', count($customer)), ...$customer);
        mysqli_stmt_execute($sql);
        $id1 = mysqli_insert_id($local);
        mysqli_stmt_close($sql);
    }
    foreach (ordered_rows($xn) as $i) {
        if (($xn[$i] ?? '') != '') {
            $my_body .= 'Product ' . $xn[$i] . ' ' . ($xd[$i] ?? '') . ' @ cost ' . ($xc[$i] ?? '') . ' with ' . ($xq[$i] ?? '') . " ordered\n";
        }
    }
    //insert into the order database
    $order_cost = posted_text('total');
    $order_ship = posted_text('shiptotal');
    $order_date = date('F j, Y, g:i a');
    $sql = mysqli_prepare($local, 'INSERT INTO orders (customer, sdesc, cost, ship, `date`) VALUES (?, ?, ?, ?, ?)');
    mysqli_stmt_bind_param($sql, 'issss', $id1, $my_body, $order_cost, $order_ship, $order_date);
    mysqli_stmt_execute($sql);
    mysqli_stmt_close($sql);
} catch (mysqli_sql_exception $database_error) {
    // The shopper learns that it failed; the merchant finds why in the log.
    error_log('Order record: ' . $database_error->getMessage());
    die('Database error');
}
$my_body = '';

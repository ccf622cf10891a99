if (function_exists('putenv')) putenv('GNUPGHOME=' . '@@home:php@@');
$encrypt_arguments = ['--encrypt', '-ao', $crypted, '-r', '@@user:php@@', $plainTxt];

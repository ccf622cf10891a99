if (function_exists('putenv')) putenv('PGPPATH=' . '@@home:php@@');
$encrypt_arguments = ['-r', '@@user:php@@', '-o', $crypted, '-a', $plainTxt];

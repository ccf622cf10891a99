$s1 = [];@@keys:fragment@@$j = 0;
$s2 = '';
$s = $my_body;
for ($i=0; $i < strlen($s);$i++){
if ($j >=@@keyCount:jsnum@@) $j = 0; 
$s4 = ord($s[$i]) + ($s1[$j] ?? 0);
if ($s4 < 0)  {$s5 = "1";}else{$s5="0";}
$s4 = abs($s4);
if (strlen($s4) < 2) $s4 = "0".$s4;
if (strlen($s4) < 3) $s4 = "0".$s4;
$s2 .= $s5 ;
$s2 .= $s4 ;
$j++;
}
$my_body = $s2  ; 

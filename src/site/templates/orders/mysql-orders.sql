CREATE TABLE `orders` (
`OrderNum` int(11) NOT NULL auto_increment,
`customer` int(11) NOT NULL default '0',
`sdesc` text NOT NULL,
`cost` text NOT NULL,
`ship` text NOT NULL,
`date` text NOT NULL,
PRIMARY KEY (`OrderNum`)
) ENGINE=MyISAM AUTO_INCREMENT=2;

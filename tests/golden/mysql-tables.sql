CREATE TABLE `customers` (`id` INT NOT NULL AUTO_INCREMENT, `bname` TEXT NOT NULL, `baddress` TEXT NOT NULL, `bcity` TEXT NOT NULL, `bstate` TEXT NOT NULL,
`bzip` TEXT NOT NULL, `bcountry` TEXT NOT NULL, `bphone` TEXT NOT NULL, `bfax` TEXT NOT NULL, `bemail` TEXT NOT NULL, `sname` TEXT NOT NULL,
`saddress` TEXT NOT NULL, `scity` TEXT NOT NULL, `sstate` TEXT NOT NULL, `szip` TEXT NOT NULL, `scountry` TEXT NOT NULL, `sphone` TEXT NOT NULL,
`sfax` TEXT NOT NULL, PRIMARY KEY (`id`));

CREATE TABLE `orders` (
`OrderNum` int(11) NOT NULL auto_increment,
`customer` int(11) NOT NULL default '0',
`sdesc` text NOT NULL,
`cost` text NOT NULL,
`ship` text NOT NULL,
`date` text NOT NULL,
PRIMARY KEY (`OrderNum`)
) ENGINE=MyISAM AUTO_INCREMENT=2;


CREATE TABLE `customers` (`id` INT NOT NULL AUTO_INCREMENT, `bname` TEXT NOT NULL, `baddress` TEXT NOT NULL, `bcity` TEXT NOT NULL, `bstate` TEXT NOT NULL,
`bzip` TEXT NOT NULL, `bcountry` TEXT NOT NULL, `bphone` TEXT NOT NULL, `bfax` TEXT NOT NULL, `bemail` TEXT NOT NULL, `sname` TEXT NOT NULL,
`saddress` TEXT NOT NULL, `scity` TEXT NOT NULL, `sstate` TEXT NOT NULL, `szip` TEXT NOT NULL, `scountry` TEXT NOT NULL, `sphone` TEXT NOT NULL,
`sfax` TEXT NOT NULL, PRIMARY KEY (`id`));

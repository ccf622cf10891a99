search(keyValue);

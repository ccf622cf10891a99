if (false) {

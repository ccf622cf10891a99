function VerifySubmit() { return false; }


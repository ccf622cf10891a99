function VerifySubmit() { return Total > @@minimum:jsnum@@; }


    if (X4 == "@@method:js@@") return @@index:jsnum@@;

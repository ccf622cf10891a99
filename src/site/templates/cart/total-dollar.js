if (f && f.total) f.total.value = "$" + round(Total);

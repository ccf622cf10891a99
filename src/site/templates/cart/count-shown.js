if (f && f.totalincart) f.totalincart.value = j;

comments[j] = EachCookie[i+5] || 0;

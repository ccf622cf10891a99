 f.@@field:js@@.value = f.B@@field:js@@.value;

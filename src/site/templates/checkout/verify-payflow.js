    document.form77.AMOUNT.value =  document.form77.total.value;

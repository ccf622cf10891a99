if (document.form77.@@field:fragment@@.value == "") {
alert("@@message:js@@");return false;}
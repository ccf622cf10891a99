if (posted_text('Bill_Type') == '@@type:php@@') {$status[0] = "Approved";}

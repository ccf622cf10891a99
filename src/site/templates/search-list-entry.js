title[@@number:jsnum@@]="@@title:js@@";desc[@@number:jsnum@@]="@@description:js@@";links[@@number:jsnum@@]="@@link:js@@";matched[@@number:jsnum@@]=0;

      lines[k] += escape(comments[k]) + "^~^";
